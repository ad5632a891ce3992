/*
 * Tells whether a shown value counts as blank, reading just the ShownValue member that fits the
 * field: frequency, number or text.
 */
#include "controls_core/channel_rule.h"

namespace tessaly {

bool allowedWhileNotSetUp(ChannelField field, const ShownValue& shown) {
  switch (field) {
    case ChannelField::txFrequency:
      // An unreadable frequency is refused, not taken as zero.
      return shown.frequency && *shown.frequency == 0.0;
    // A blank channel is "Upper" and "Wide", not the first item.
    case ChannelField::rfIf:
    case ChannelField::channelSeparation:
      return shown.number != 0;
    case ChannelField::txChannelStep:
    case ChannelField::rxToneType:
    case ChannelField::txToneType:
    case ChannelField::toneLockout:
    case ChannelField::aniTransmitSequence:
    case ChannelField::selectiveCallType:
      return shown.number == 0;
    case ChannelField::busyLockout:
    case ChannelField::scanMemory:
    case ChannelField::priorityChannel:
    case ChannelField::mpuClockShift:
      // Looser than the group above: 0 passes, and so does 2.
      return shown.number != 1;
    case ChannelField::codeSquelchNo:
      return shown.text == kBlankCodeSquelch;
  }
  // Reached only by a value outside the enumeration, as each enumerator has a case.
  return true;
}

}  // namespace tessaly
