/*
 * Converts between the edited records and the radio's memory image in both directions. buildImage
 * fills the image with FF, lays the template over its start, then writes the cloning channel, the
 * common settings, the channel maps, the DTMF records and a block for each channel with a receive
 * frequency. parseImage reads these places back and takes a channel only when its map bit, stored
 * bytes and decoded frequency all pass. writeChannelBlock and readChannelBlock mirror each other,
 * so a bit position has to change in both.
 */
#include "image/radio_image.h"

#include <cstring>

#include "image/field_encodings.h"
#include "image/frequency.h"

namespace tessaly {

namespace imagemap {
// The radio keeps its own bytes below 030; they are never sent, so they are left at the fill.
const std::uint8_t kTemplate[kTemplateSize] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0x00, 0x19, 0x04, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0x02, 0x00, 0xFF, 0xFF, 0x0B, 0x0B, 0x0B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
};
}  // namespace imagemap

using namespace imagemap;

namespace {

// Writes the bit both ways, so a 1 left by the FF fill or the template is cleared when on is
// false.
void setBit(std::uint8_t& b, int bit, bool on) {
  const auto mask = static_cast<std::uint8_t>(1u << bit);
  b = on ? static_cast<std::uint8_t>(b | mask) : static_cast<std::uint8_t>(b & ~mask);
}

int bitOf(std::uint8_t b, int bit) { return (b >> bit) & 1; }

// Channels count from bit 0 of the first byte: channel 10 is bit 2 of map[1]. parseImage divides
// the same way.
void setMapBit(std::uint8_t* map, int channel, bool on) {
  setBit(map[channel / 8], channel % 8, on);
}

// Bits 7 to 2 of the cloning flags and of a channel's flags C. Bit 7 carries the DCS polarity
// folded with the IF side, so the radio reads "inverted" from one bit whichever side it uses.
void writeSideAndSteps(std::uint8_t& b, int dcsPolarity, int rfIf, int rxStep, int txStep) {
  // Polarity 1 makes bits 7 and 6 equal, both set for rfIf 0 and both clear for rfIf 1; polarity 0
  // makes them differ, so polarityFrom only has to compare them. Each step is two bits, high one
  // first: rxStep 2 sets bit 5 and clears bit 4.
  const bool lower = rfIf == 0;
  setBit(b, 7, (dcsPolarity == 0) != lower);
  setBit(b, 6, lower);
  setBit(b, 5, (rxStep & 2) != 0);
  setBit(b, 4, (rxStep & 1) != 0);
  setBit(b, 3, (txStep & 2) != 0);
  setBit(b, 2, (txStep & 1) != 0);
}

int polarityFrom(std::uint8_t flags) { return bitOf(flags, 7) == bitOf(flags, 6) ? 1 : 0; }

// Expects a block that still holds the FF fill: bits not written here, such as bits 5 and 4 of the
// selective call byte, stay set. The caller passes rx already parsed and nonzero.
void writeChannelBlock(std::uint8_t* b, const ChannelData& c, TenHz rx, int dcsPolarity) {
  const OptionalFeatureData& o = c.optionalFeature;
  // The receive value is converted for the IF side before encoding, and parseImage undoes this
  // with receiveFromImage; the transmit value is stored without that conversion.
  encodeFrequency(receiveToImage(rx, c.rfIf), c.rxChannelStep, b + kBlockRx);
  encodeFrequency(frequencyFromText(c.txFrequency), c.txChannelStep, b + kBlockTx);

  std::uint8_t& a = b[kFlagsA];
  setBit(a, 7, c.scanMemory == 1);
  setBit(a, 6, c.channelSeparation == 1);
  setBit(a, 5, c.trunking == 1);
  setBit(a, 4, c.busyLockout == 1);
  // The timer uses two bits that are not neighbours: 1 sets bit 3 alone, 2 sets bits 3 and 0, and
  // 0 clears both.
  setBit(a, 3, o.txTimeoutTimer != 0);
  setBit(a, 2, o.txHighPowerInhibit == 1);
  // The opposite of bit 2 for the values 0 and 1; readChannelBlock looks at bit 2 only.
  setBit(a, 1, o.txHighPowerInhibit == 0);
  setBit(a, 0, o.txTimeoutTimer == 2);

  std::uint8_t& f = b[kFlagsB];
  setBit(f, 7, c.toneLockout == 2);
  setBit(f, 6, c.toneLockout == 1);
  setBit(f, 5, c.aniTransmitSequence == 2 || c.aniTransmitSequence == 3);
  setBit(f, 4, c.aniTransmitSequence == 1 || c.aniTransmitSequence == 3);
  setBit(f, 3, o.pagingAnswerback == 1);
  setBit(f, 2, o.mpuClockShift == 1);
  setBit(f, 1, o.talkAroundType == 1);
  setBit(f, 0, o.scrambler == 1);

  std::uint8_t& g = b[kFlagsC];
  writeSideAndSteps(g, dcsPolarity, c.rfIf, c.rxChannelStep, c.txChannelStep);
  setBit(g, 1, (o.txHoldTime & 2) != 0);
  setBit(g, 0, (o.txHoldTime & 1) != 0);

  b[kTxInhibitTimer] = static_cast<std::uint8_t>(o.txInhibitTimer);

  std::uint8_t& s = b[kSelectiveCall];
  setBit(s, 7, c.selectiveCallType != 0);
  setBit(s, 6, c.selectiveCallType == 2);
  // Keeps the upper half with the type bits just set and puts the first digit in the lower half.
  // Type 1 with a digit value of 3 turns the FF fill into B3.
  s = static_cast<std::uint8_t>((s & 0xF0) | (digitValue(c.codeSquelchNo, 0) & 0x0F));
  b[kSquelchDigits] = static_cast<std::uint8_t>(((digitValue(c.codeSquelchNo, 1) & 0x0F) << 4) |
                                                (digitValue(c.codeSquelchNo, 2) & 0x0F));

  b[kRxTone] = encodeTone(c.rxToneType, c.rxToneCode);
  b[kTxTone] = encodeTone(c.txToneType, c.txToneCode);
}

// Zero is excluded because its text reads back as not set up; the upper bound is the largest value
// frequencyToText accepts.
bool isReceiveText(TenHz rx) { return rx > 0 && rx <= kMaxFrequencyText; }

template <std::size_t N>
void setFrequencyText(char (&field)[N], TenHz frequency) {
  // Clearing first leaves nothing of an older text behind the terminator. A value out of range is
  // replaced by 0, giving 000.00000, which frequencyFromText reads as not set up.
  std::memset(field, 0, N);
  if (!frequencyToText(frequency, field)) frequencyToText(0, field);
}

// A transmit frequency the radio has not set, or one no text can hold, is not set up.
template <std::size_t N>
void setTransmitText(char (&field)[N], const std::uint8_t* bytes, int step) {
  setFrequencyText(field, isNotSet(bytes) ? 0 : decodeFrequency(bytes, step));
}

// Half a byte can also hold 10 to 15, which are no decimal digits; these become '0' so the code
// text stays numeric.
char squelchDigit(int value) { return value <= 9 ? static_cast<char>('0' + value) : '0'; }

// rx and rfIf come in decoded, because parseImage needs them to decide whether the channel is
// taken at all.
void readChannelBlock(const std::uint8_t* b, ChannelData& c, TenHz rx, int rfIf, int channel,
                      int priority) {
  OptionalFeatureData& o = c.optionalFeature;
  const std::uint8_t g = b[kFlagsC];
  c.rfIf = static_cast<int16_t>(rfIf);
  c.rxChannelStep = static_cast<int16_t>((g >> 4) & 3);
  c.txChannelStep = static_cast<int16_t>((g >> 2) & 3);
  o.txHoldTime = static_cast<int16_t>(g & 3);
  setFrequencyText(c.rxFrequency, rx);
  setTransmitText(c.txFrequency, b + kBlockTx, c.txChannelStep);

  const std::uint8_t a = b[kFlagsA];
  c.scanMemory = static_cast<int16_t>(bitOf(a, 7));
  c.channelSeparation = static_cast<int16_t>(bitOf(a, 6));
  c.trunking = 0;  // the radio's trunking bit is never taken over
  c.busyLockout = static_cast<int16_t>(bitOf(a, 4));
  o.txTimeoutTimer = static_cast<int16_t>(bitOf(a, 3) ? (bitOf(a, 0) ? 2 : 1) : 0);
  o.txHighPowerInhibit = static_cast<int16_t>(bitOf(a, 2));

  const std::uint8_t f = b[kFlagsB];
  // Bit 7 wins when an image has both bits set, so the result stays within 0 to 2.
  c.toneLockout = static_cast<int16_t>(bitOf(f, 7) ? 2 : bitOf(f, 6));
  c.aniTransmitSequence = static_cast<int16_t>(2 * bitOf(f, 5) + bitOf(f, 4));
  o.pagingAnswerback = static_cast<int16_t>(bitOf(f, 3));
  o.mpuClockShift = static_cast<int16_t>(bitOf(f, 2));
  o.talkAroundType = static_cast<int16_t>(bitOf(f, 1));
  o.scrambler = static_cast<int16_t>(bitOf(f, 0));

  o.txInhibitTimer = b[kTxInhibitTimer];

  const std::uint8_t s = b[kSelectiveCall];
  c.selectiveCallType = static_cast<int16_t>(bitOf(s, 7) ? (bitOf(s, 6) ? 2 : 1) : 0);
  c.codeSquelchNo[0] = squelchDigit(s & 0x0F);
  c.codeSquelchNo[1] = squelchDigit(b[kSquelchDigits] >> 4);
  c.codeSquelchNo[2] = squelchDigit(b[kSquelchDigits] & 0x0F);
  c.codeSquelchNo[3] = '\0';

  const Tone rxTone = decodeTone(b[kRxTone]);
  const Tone txTone = decodeTone(b[kTxTone]);
  c.rxToneType = static_cast<int16_t>(rxTone.type);
  c.rxToneCode = static_cast<int16_t>(rxTone.code);
  c.txToneType = static_cast<int16_t>(txTone.type);
  c.txToneCode = static_cast<int16_t>(txTone.code);

  c.priorityChannel = static_cast<int16_t>(priority == channel ? 1 : 0);
}

}  // namespace

ImageResult buildImage(RadioImage* image, const CommonData& commonData,
                       const SystemData& systemData) {
  if (image == nullptr) return ImageResult::outOfMemory;
  std::uint8_t* m = image->bytes;
  // The order fill, template, fields matters: several fields change only some bits of a byte and
  // rely on what is already there for the rest.
  std::memset(m, 0xFF, kImageSize);
  std::memcpy(m, kTemplate, kTemplateSize);

  const CloningChannelData& cc = commonData.cloningChannel;
  const TenHz cloningRx = frequencyFromText(cc.rxFrequency);
  if (cloningRx == 0) return ImageResult::cloningRxNotSet;
  encodeFrequency(receiveToImage(cloningRx, cc.rfIf), cc.rxChannelStep, m + kCloningRx);
  // A value no count can hold goes out as not set, and a radio needs its cloning channel.
  if (isNotSet(m + kCloningRx)) return ImageResult::cloningRxNotSet;
  encodeFrequency(frequencyFromText(cc.txFrequency), cc.txChannelStep, m + kCloningTx);
  setBit(m[kCloningSeparation], 6, cc.channelSeparation == 1);
  setBit(m[kCloningClockShift], 2, cc.mpuClockShift == 1);
  writeSideAndSteps(m[kCloningFlags], commonData.dcsPolarity, cc.rfIf, cc.rxChannelStep,
                    cc.txChannelStep);

  // Together with kOtakAlive this byte codes three states: otak 0 gives 00 and FF, 1 gives 01 and
  // FF, 2 gives 01 and 00.
  m[kOtakOn] = (commonData.otak == 1 || commonData.otak == 2) ? 0x01 : 0x00;
  std::uint8_t& flags = m[kCommonFlags];
  setBit(flags, 5, commonData.pttScanClear == 1);
  // The three beep bits are inverted: a setting of 0 sets the bit, and parseImage turns it back
  // with 1 minus the bit.
  setBit(flags, 4, commonData.rotaryBeep == 0);
  setBit(flags, 3, commonData.keyBeep == 0);
  setBit(flags, 2, commonData.powerOnBeep == 0);
  setBit(flags, 1, commonData.muteOverRide == 1);
  setBit(flags, 0, commonData.batterySave == 1);
  m[kFirstToneDelay] = encodeFirstToneDelay(commonData.firstToneDelay);
  m[kDtmfHoldTime] = static_cast<std::uint8_t>((m[kDtmfHoldTime] & 0xF0) |
                                               encodeDtmfHoldTime(commonData.dtmfHoldTime));
  encodeDigits(commonData.pagingIdCode, m + kPagingIdCode);
  m[kOtakAlive] = commonData.otak == 2 ? 0x00 : 0xFF;
  encodeOtakCode(commonData.otakCode, m + kOtakCode);
  m[kFirstUsedChannel] = static_cast<std::uint8_t>(firstUsedChannel(systemData));
  // An empty code leaves the template's bytes in place.
  if (commonData.answerbackCode[0] != '\0')
    encodeDigits(commonData.answerbackCode, m + kAnswerbackCode);

  for (int i = 0; i < kChannelCount; ++i) {
    // The same test decides below whether a block is written, so map and blocks agree.
    setMapBit(m + kInUseMap, i, frequencyFromText(systemData.channel[i].rxFrequency) != 0);
  }
  for (int i = 0; i < kChannelCount; ++i) {
    // The clock shift is stored twice, here and in flags B of the channel block; parseImage reads
    // the block.
    setMapBit(m + kClockShiftMap, i, systemData.channel[i].optionalFeature.mpuClockShift == 1);
  }

  encodeDtmfRecord(commonData.aniAccessCode, m + kAniAccessCode);
  encodeDtmfRecord(commonData.aniDisconnectCode, m + kAniDisconnectCode);
  for (int n = 0; n < kDtmfMemoryCount; ++n) {
    encodeDtmfRecord(commonData.dtmfMemory[n], m + dtmfMemory(n));
  }

  for (int i = 0; i < kChannelCount; ++i) {
    const ChannelData& c = systemData.channel[i];
    // If several channels are marked, the last one wins; with none marked the template's FF stays,
    // which matches no channel index.
    if (c.priorityChannel == 1) m[kPriorityChannel] = static_cast<std::uint8_t>(i);
    const TenHz rx = frequencyFromText(c.rxFrequency);
    if (rx != 0) writeChannelBlock(m + channelBlock(i), c, rx, commonData.dcsPolarity);
  }
  return ImageResult::ok;
}

ImageResult parseImage(const RadioImage* image, CommonData* commonData, SystemData* systemData) {
  if (image == nullptr || commonData == nullptr || systemData == nullptr) {
    return ImageResult::outOfMemory;
  }
  const std::uint8_t* m = image->bytes;
  CommonData& common = *commonData;

  const std::uint8_t cloningFlags = m[kCloningFlags];
  if (!isNotSet(m + kCloningRx)) {
    // Side and step come from the flags first, since decoding the count needs the step and undoing
    // the IF conversion needs the side.
    const int rfIf = bitOf(cloningFlags, 6) ? 0 : 1;
    const int rxStep = (cloningFlags >> 4) & 3;
    const TenHz rx = receiveFromImage(decodeFrequency(m + kCloningRx, rxStep), rfIf);
    if (isReceiveText(rx)) {
      CloningChannelData& cc = common.cloningChannel;
      cc.rfIf = static_cast<int16_t>(rfIf);
      cc.rxChannelStep = static_cast<int16_t>(rxStep);
      setFrequencyText(cc.rxFrequency, rx);
      cc.txChannelStep = static_cast<int16_t>((cloningFlags >> 2) & 3);
      setTransmitText(cc.txFrequency, m + kCloningTx, cc.txChannelStep);
      cc.channelSeparation = static_cast<int16_t>(bitOf(m[kCloningSeparation], 6));
      cc.mpuClockShift = static_cast<int16_t>(bitOf(m[kCloningClockShift], 2));
    }
  }
  // Taken even when the cloning channel is not set; the first accepted channel below replaces it.
  common.dcsPolarity = static_cast<int16_t>(polarityFrom(cloningFlags));

  const std::uint8_t flags = m[kCommonFlags];
  common.pttScanClear = static_cast<int16_t>(bitOf(flags, 5));
  common.rotaryBeep = static_cast<int16_t>(1 - bitOf(flags, 4));
  common.keyBeep = static_cast<int16_t>(1 - bitOf(flags, 3));
  common.powerOnBeep = static_cast<int16_t>(1 - bitOf(flags, 2));
  common.muteOverRide = static_cast<int16_t>(bitOf(flags, 1));
  common.batterySave = static_cast<int16_t>(bitOf(flags, 0));
  common.firstToneDelay = decodeFirstToneDelay(m[kFirstToneDelay]);
  common.dtmfHoldTime = decodeDtmfHoldTime(m[kDtmfHoldTime] & 0x0F);
  decodeDigitsPadded(m + kPagingIdCode, common.pagingIdCode);
  // The killed state is tested first because its on byte is 01 too, the same as for enabled.
  common.otak = static_cast<int16_t>(m[kOtakAlive] == 0 ? 2 : (m[kOtakOn] == 0 ? 0 : 1));
  decodeOtakCode(m + kOtakCode, common.otakCode);
  decodeDigitsShort(m + kAnswerbackCode, common.answerbackCode);

  decodeDtmfRecord(m + kAniAccessCode, common.aniAccessCode);
  decodeDtmfRecord(m + kAniDisconnectCode, common.aniDisconnectCode);
  for (int n = 0; n < kDtmfMemoryCount; ++n) {
    decodeDtmfRecord(m + dtmfMemory(n), common.dtmfMemory[n]);
  }

  bool polarityTaken = false;
  const int priority = m[kPriorityChannel];
  for (int i = 0; i < kChannelCount; ++i) {
    const std::uint8_t* b = m + channelBlock(i);
    // Map bit and stored bytes must both show the channel in use; otherwise its record keeps what
    // the caller put there.
    if (!bitOf(m[kInUseMap + i / 8], i % 8) || isNotSet(b + kBlockRx)) continue;
    const int rfIf = bitOf(b[kFlagsC], 6) ? 0 : 1;
    const TenHz rx = receiveFromImage(decodeFrequency(b + kBlockRx, (b[kFlagsC] >> 4) & 3), rfIf);
    // A channel without a receive frequency text must stay blank, so one that no text can
    // hold is taken as not set up.
    if (!isReceiveText(rx)) continue;
    readChannelBlock(b, systemData->channel[i], rx, rfIf, i, priority);
    // buildImage puts one polarity into all the blocks it writes, so the first accepted channel
    // decides, and later ones are ignored even if they differ.
    if (!polarityTaken) {
      common.dcsPolarity = static_cast<int16_t>(polarityFrom(b[kFlagsC]));
      polarityTaken = true;
    }
  }
  return ImageResult::ok;
}

}  // namespace tessaly
