#pragma once
// The display texts of every enumerated field, shared by the forms, the report and the image code.
#include <cstddef>

namespace tessaly {

// A fixed list of constant texts; the texts outlive every user.
struct ValueList {
  const char* const* items;
  int count;

  // The text of index i, or nullptr when i is outside the list (values read from a radio or a
  // damaged file can be anything; callers decide what to show).
  const char* at(int i) const { return (i >= 0 && i < count) ? items[i] : nullptr; }
  bool contains(int i) const { return i >= 0 && i < count; }
};

extern const ValueList onOffList;              // Disable, Enable
extern const ValueList dcsPolarityList;        // Invert, Normal
extern const ValueList channelStepList;        // 5.00kHz, 6.25kHz, 10.0kHz, 12.5kHz
extern const ValueList rfIfList;               // Lower, Upper
extern const ValueList channelSeparationList;  // Narrow, Wide
extern const ValueList toneTypeList;           // Disable, DCS, CTCSS
extern const ValueList noToneList;             // Tone off
extern const ValueList dcsCodeList;            // 104 codes, 023 .. 754
extern const ValueList ctcssToneList;          // 50 tones, 67.0Hz .. 254.1Hz
extern const ValueList toneLockoutList;        // Disable, Correct, Incorrect
extern const ValueList aniTransmitSequenceList;
extern const ValueList selectiveCallTypeList;  // Disable, Paging, Code Squelch
extern const ValueList txTimeoutTimerList;     // Disable, Reset, Continuous
extern const ValueList txInhibitTimerList;     // Disable, 0.5sec .. 30.0sec (61 entries)
extern const ValueList talkAroundTypeList;     // Talk Around, Reverse
extern const ValueList txHoldTimeList;         // Disable, 300msec, 500msec, 800msec
extern const ValueList otakList;               // Disable, Enable, Killed

// Tone type values.
enum ToneType : int { kToneOff = 0, kToneDcs = 1, kToneCtcss = 2 };

// The code list chosen by a tone type; the no-tone list for 0 and for anything unknown.
const ValueList& toneCodeList(int toneType);

// Channel step sizes in 10 Hz units, by step index (5 kHz, 6.25 kHz, 10 kHz, 12.5 kHz).
constexpr int kChannelStepCount = 4;
constexpr int kChannelStep10Hz[kChannelStepCount] = {500, 625, 1000, 1250};

// The DCS code (octal digits as a decimal number, e.g. 23 for "023") and the CTCSS tone in
// tenths of a hertz (e.g. 670 for 67.0 Hz) of each list entry.
extern const int dcsCodeValue[104];
extern const int ctcssToneTenths[50];

}  // namespace tessaly
