#pragma once
// Where each value lives in the radio's memory. Multi-byte values are most significant first.
#include <cstdint>

#include "link/radio_memory.h"

namespace tessaly {
namespace imagemap {

constexpr int kTemplateSize = 0x090;

constexpr int kCloningRx = 0x030;
constexpr int kCloningTx = 0x033;
constexpr int kCloningSeparation = 0x036;  // bit 6
constexpr int kCloningClockShift = 0x037;  // bit 2
constexpr int kCloningFlags = 0x038;
constexpr int kOtakOn = 0x040;     // 01 for Enable and Killed
constexpr int kOtakAlive = 0x041;  // 00 once killed, FF otherwise
constexpr int kOtakCode = 0x042;
constexpr int kPriorityChannel = 0x050;
constexpr int kCommonFlags = 0x051;
constexpr int kFirstToneDelay = 0x052;
constexpr int kDtmfHoldTime = 0x053;  // low half
constexpr int kPagingIdCode = 0x054;
constexpr int kFirstUsedChannel = 0x061;
constexpr int kAnswerbackCode = 0x064;
constexpr int kInUseMap = 0x070;
constexpr int kClockShiftMap = 0x080;
constexpr int kAniAccessCode = 0x0E0;
constexpr int kAniDisconnectCode = 0x0F0;
constexpr int kDtmfMemory = 0x100;
constexpr int kChannelBlocks = 0x1C0;

constexpr int channelBlock(int channel) { return kChannelBlocks + kBlockSize * channel; }
constexpr int dtmfMemory(int n) { return kDtmfMemory + kBlockSize * n; }

// Offsets inside a channel block.
constexpr int kBlockRx = 0;
constexpr int kBlockTx = 3;
constexpr int kFlagsA = 6;
constexpr int kFlagsB = 7;
constexpr int kFlagsC = 8;
constexpr int kTxInhibitTimer = 9;
constexpr int kSelectiveCall = 10;  // bits 7, 6 and the first squelch digit
constexpr int kSquelchDigits = 11;  // second and third squelch digit
constexpr int kRxTone = 12;
constexpr int kTxTone = 13;

// The bytes an image starts from before any field is written (addresses 000 to 08F).
extern const std::uint8_t kTemplate[kTemplateSize];

}  // namespace imagemap
}  // namespace tessaly
