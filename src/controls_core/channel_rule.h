#pragma once
// A channel whose RX Frequency is not set up keeps every other field at its blank value; only
// its RX Channel Step may change. The System Data and the Cloning Channel forms both ask here.
#include <optional>
#include <string_view>

namespace tessaly {

// Code Squelch No. of a channel without one.
constexpr char kBlankCodeSquelch[] = "000";

// The fields the rule speaks of.
enum class ChannelField {
  txFrequency,
  txChannelStep,
  rfIf,
  channelSeparation,
  rxToneType,
  txToneType,
  busyLockout,
  toneLockout,
  aniTransmitSequence,
  selectiveCallType,
  codeSquelchNo,
  scanMemory,
  priorityChannel,
  mpuClockShift,
};

// What a field's control shows: a selector its index, a check box its value, the TX Frequency
// its MHz (none when the text does not read as a number), the Code Squelch No. its text.
struct ShownValue {
  int number = 0;
  std::optional<double> frequency;
  std::string_view text;
};

// True when the field may show this while the channel's RX Frequency is not set up.
bool allowedWhileNotSetUp(ChannelField field, const ShownValue& shown);

}  // namespace tessaly
