/*
 * Nests plain fixed-size structs by value, so a whole record is one unbroken run of bytes without
 * pointers. SystemData holds the channels, each ending in its own OptionalFeatureData, while
 * CommonData ends in a CloningChannelData. Packing removes the padding a compiler would add, and
 * the assertions after the structs stop the build as soon as a size or offset moves. Adding,
 * widening or reordering a field therefore means changing the assertions and everything that
 * exchanges these bytes.
 */
#pragma once
// The configuration records. Their byte layout is the forms' data contract (each form's
// controls exchange exactly these bytes in order), so every size and offset is fixed.
#include <cstddef>
#include <cstdint>

namespace tessaly {

// Each channel adds 70 bytes to SystemData, so a new count also changes the asserted total of
// 7004.
constexpr int kChannelCount = 100;
constexpr int kDtmfMemoryCount = 10;
// The format gives three digits, a point and five decimals: 146.52 becomes "146.52000", nine
// characters. A value of 1000 or more would need a tenth and leave no room for the NUL.
constexpr int kFrequencyTextSize = 10;  // "%09.5f" + NUL
constexpr int kDtmfTextSize = 22;       // 21 characters + NUL
constexpr int kDigitsTextSize = 4;      // 3 digits + NUL
constexpr int kOtakCodeSize = 9;        // 8 characters + NUL

// Frequency text of a channel that is not set up.
constexpr const char kNoFrequency[] = "000.00000";

#pragma pack(push, 1)

// The fields up to channelSeparation have the same offsets as in ChannelData. From byte 28 the two
// part: here comes mpuClockShift, there rxToneType, so neither record can stand in for the other.
struct CloningChannelData {
  char rxFrequency[kFrequencyTextSize];
  // Holds an index into the step list, not a step size: 1 means 6.25kHz.
  int16_t rxChannelStep;
  char txFrequency[kFrequencyTextSize];
  int16_t txChannelStep;
  int16_t rfIf;
  int16_t channelSeparation;
  int16_t mpuClockShift;
};

// Text fields of odd length put later numbers at unaligned addresses. Read and assign such fields
// by value; a plain pointer or reference to one may break on processors that need alignment.
struct CommonData {
  int16_t rotaryBeep;
  int16_t keyBeep;
  int16_t powerOnBeep;
  int16_t muteOverRide;
  int16_t pttScanClear;
  int16_t batterySave;
  int16_t dcsPolarity;
  char pagingIdCode[kDigitsTextSize];
  char answerbackCode[kDigitsTextSize];
  // Sits at offset 22, which is no multiple of 4; without packing it would move to 24 and shift
  // all that follows.
  int32_t firstToneDelay;
  int32_t dtmfHoldTime;
  char aniAccessCode[kDtmfTextSize];
  char aniDisconnectCode[kDtmfTextSize];
  char otakCode[kOtakCodeSize];
  // Entry i starts at 83 + 22 * i, so entry 3 is at 149. The ten entries take 220 bytes and end at
  // 303, where otak begins.
  char dtmfMemory[kDtmfMemoryCount][kDtmfTextSize];
  int16_t otak;
  CloningChannelData cloningChannel;
};

struct OptionalFeatureData {
  int16_t mpuClockShift;
  int16_t txHighPowerInhibit;
  int16_t txTimeoutTimer;
  int16_t txInhibitTimer;
  int16_t talkAroundType;
  int16_t txHoldTime;
  int16_t scrambler;
  int16_t pagingAnswerback;
};

struct ChannelData {
  char rxFrequency[kFrequencyTextSize];
  int16_t rxChannelStep;
  char txFrequency[kFrequencyTextSize];
  int16_t txChannelStep;
  int16_t rfIf;
  int16_t channelSeparation;
  int16_t rxToneType;
  int16_t rxToneCode;
  int16_t txToneType;
  int16_t txToneCode;
  int16_t busyLockout;
  int16_t toneLockout;
  int16_t aniTransmitSequence;
  int16_t selectiveCallType;
  char codeSquelchNo[kDigitsTextSize];
  int16_t trunking;
  int16_t scanMemory;
  int16_t priorityChannel;
  // Held by value as the last 16 bytes: 54 + 16 gives the record's 70.
  OptionalFeatureData optionalFeature;
};

// Channel i starts at byte 4 + 70 * i, so the last one, index 99, starts at 6934 and ends at 7004.
struct SystemData {
  int32_t currentChannel;
  ChannelData channel[kChannelCount];
};

#pragma pack(pop)

// The size alone would not show two fields of equal width changing places, so each offset is
// checked as well.
static_assert(sizeof(CloningChannelData) == 30);
static_assert(offsetof(CloningChannelData, rxFrequency) == 0);
static_assert(offsetof(CloningChannelData, rxChannelStep) == 10);
static_assert(offsetof(CloningChannelData, txFrequency) == 12);
static_assert(offsetof(CloningChannelData, txChannelStep) == 22);
static_assert(offsetof(CloningChannelData, rfIf) == 24);
static_assert(offsetof(CloningChannelData, channelSeparation) == 26);
static_assert(offsetof(CloningChannelData, mpuClockShift) == 28);

static_assert(sizeof(CommonData) == 335);
static_assert(offsetof(CommonData, rotaryBeep) == 0);
static_assert(offsetof(CommonData, keyBeep) == 2);
static_assert(offsetof(CommonData, powerOnBeep) == 4);
static_assert(offsetof(CommonData, muteOverRide) == 6);
static_assert(offsetof(CommonData, pttScanClear) == 8);
static_assert(offsetof(CommonData, batterySave) == 10);
static_assert(offsetof(CommonData, dcsPolarity) == 12);
static_assert(offsetof(CommonData, pagingIdCode) == 14);
static_assert(offsetof(CommonData, answerbackCode) == 18);
static_assert(offsetof(CommonData, firstToneDelay) == 22);
static_assert(offsetof(CommonData, dtmfHoldTime) == 26);
static_assert(offsetof(CommonData, aniAccessCode) == 30);
static_assert(offsetof(CommonData, aniDisconnectCode) == 52);
static_assert(offsetof(CommonData, otakCode) == 74);
static_assert(offsetof(CommonData, dtmfMemory) == 83);
static_assert(offsetof(CommonData, otak) == 303);
static_assert(offsetof(CommonData, cloningChannel) == 305);

static_assert(sizeof(OptionalFeatureData) == 16);
static_assert(offsetof(OptionalFeatureData, mpuClockShift) == 0);
static_assert(offsetof(OptionalFeatureData, txHighPowerInhibit) == 2);
static_assert(offsetof(OptionalFeatureData, txTimeoutTimer) == 4);
static_assert(offsetof(OptionalFeatureData, txInhibitTimer) == 6);
static_assert(offsetof(OptionalFeatureData, talkAroundType) == 8);
static_assert(offsetof(OptionalFeatureData, txHoldTime) == 10);
static_assert(offsetof(OptionalFeatureData, scrambler) == 12);
static_assert(offsetof(OptionalFeatureData, pagingAnswerback) == 14);

static_assert(sizeof(ChannelData) == 70);
static_assert(offsetof(ChannelData, rxFrequency) == 0);
static_assert(offsetof(ChannelData, rxChannelStep) == 10);
static_assert(offsetof(ChannelData, txFrequency) == 12);
static_assert(offsetof(ChannelData, txChannelStep) == 22);
static_assert(offsetof(ChannelData, rfIf) == 24);
static_assert(offsetof(ChannelData, channelSeparation) == 26);
static_assert(offsetof(ChannelData, rxToneType) == 28);
static_assert(offsetof(ChannelData, rxToneCode) == 30);
static_assert(offsetof(ChannelData, txToneType) == 32);
static_assert(offsetof(ChannelData, txToneCode) == 34);
static_assert(offsetof(ChannelData, busyLockout) == 36);
static_assert(offsetof(ChannelData, toneLockout) == 38);
static_assert(offsetof(ChannelData, aniTransmitSequence) == 40);
static_assert(offsetof(ChannelData, selectiveCallType) == 42);
static_assert(offsetof(ChannelData, codeSquelchNo) == 44);
static_assert(offsetof(ChannelData, trunking) == 48);
static_assert(offsetof(ChannelData, scanMemory) == 50);
static_assert(offsetof(ChannelData, priorityChannel) == 52);
static_assert(offsetof(ChannelData, optionalFeature) == 54);

static_assert(sizeof(SystemData) == 7004);
static_assert(offsetof(SystemData, currentChannel) == 0);
static_assert(offsetof(SystemData, channel) == 4);

}  // namespace tessaly
