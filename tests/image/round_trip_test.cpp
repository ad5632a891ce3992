/*
 * Sends random configurations through buildImage and parseImage and compares the result byte for
 * byte with a prediction. For each seed Generator::make fills sent with valid values, copies it to
 * expected and applies there the losses the radio causes. The test then builds sent, parses the
 * image, compares common data and each channel through firstDifference, and finally rebuilds from
 * the parsed records and compares the two images. make() has to finish sent before the copy,
 * because the losses are worked out from its final values.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>

#include "image/field_encodings.h"
#include "image_fixture.h"
#include "data/kve_data.h"
#include "image/radio_image.h"
#include "data/value_lists.h"

namespace tessaly {
namespace {

// Random valid configurations, together with what a radio gives back of each: the same, except
// that trunking is never taken over, only the highest priority channel keeps its mark, a
// frequency between two reference steps drops the remainder, DTMF texts lose trailing spaces,
// and channels that are not set up come back as blank channels.
class Generator {
 public:
  // The seed fixes the sequence of mt19937, but how the distributions map it is left to the
  // standard library, so a failing seed is sure to repeat only with the same one.
  explicit Generator(unsigned seed) : rng_(seed) {}

  void make(TKVEData& sent, TKVEData& expected) {
    sent.reset();
    makeCommon(sent.commonData);
    // Channels are visited in ascending order, so the last mark seen is the highest; -1 matches no
    // index when there is none.
    int priority = -1;
    for (int i = 0; i < kChannelCount; ++i) {
      ChannelData& c = sent.systemData.channel[i];
      if (chance(60)) {
        makeChannel(c);
        if (c.priorityChannel) priority = i;
      } else {
        c.rxChannelStep = static_cast<int16_t>(pick(0, 3));  // the one field a blank may vary
      }
    }

    expected = sent;
    CommonData& e = expected.commonData;
    stripTrailingSpaces(e.aniAccessCode);
    stripTrailingSpaces(e.aniDisconnectCode);
    for (auto& m : e.dtmfMemory) stripTrailingSpaces(m);
    dropRemainder(e.cloningChannel.rxFrequency, e.cloningChannel.rxChannelStep);
    dropRemainder(e.cloningChannel.txFrequency, e.cloningChannel.txChannelStep);
    for (int i = 0; i < kChannelCount; ++i) {
      ChannelData& c = expected.systemData.channel[i];
      // Channels left blank got a random step in sent; the radio does not give it back, so the
      // whole record is replaced.
      if (frequencyFromText(c.rxFrequency) == 0) {
        c = blankChannel();
        continue;
      }
      c.trunking = 0;
      c.priorityChannel = static_cast<int16_t>(i == priority);
      dropRemainder(c.rxFrequency, c.rxChannelStep);
      dropRemainder(c.txFrequency, c.txChannelStep);
    }
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool chance(int percent) { return pick(0, 99) < percent; }
  int16_t onOff() { return static_cast<int16_t>(pick(0, 1)); }
  int16_t of(const ValueList& list) { return static_cast<int16_t>(pick(0, list.count - 1)); }

  std::string chars(const char* set, int length) {
    std::string s;
    const int n = static_cast<int>(std::char_traits<char>::length(set));
    for (int i = 0; i < length; ++i) s += set[pick(0, n - 1)];
    return s;
  }

  // Returns the step the frequency is on (the fields are packed, so no reference to them).
  template <std::size_t N>
  int16_t frequency(char (&field)[N], bool optional) {
    const auto step = static_cast<int16_t>(pick(0, 3));
    // Receive frequencies pass false: a channel without one counts as not set up, and buildImage
    // rejects a cloning channel without one.
    if (optional && chance(30)) {
      setText(field, kNoFrequency);
      return step;
    }
    const TenHz unit = kChannelStep10Hz[step];
    // Rounds the 100 MHz limit up and the 519.995 MHz limit down to whole steps. A unit of 500 (5
    // kHz) gives multipliers from 20000 to 103999.
    const TenHz low = (100 * kTenHzPerMHz + unit - 1) / unit, high = 51999500 / unit;
    TenHz f = std::uniform_int_distribution<TenHz>(low, high)(rng_) * unit;
    if (chance(5)) f += pick(1, 624);  // off the grid, as an old data file may have it
    frequencyToText(f, field);
    return step;
  }

  void makeCommon(CommonData& c) {
    c.rotaryBeep = onOff();
    c.keyBeep = onOff();
    c.powerOnBeep = onOff();
    c.muteOverRide = onOff();
    c.pttScanClear = onOff();
    c.batterySave = onOff();
    c.dcsPolarity = onOff();
    setText(c.pagingIdCode, chars("0123456789", 3));
    setText(c.answerbackCode, chars("0123456789", pick(0, 3)));
    c.firstToneDelay = 100 + 50 * pick(0, 18);
    c.dtmfHoldTime = 500 * pick(1, 10);
    // The set ends in a space, so texts with trailing spaces come up for stripTrailingSpaces to
    // handle.
    const char* dtmf = "0123456789ABCD*# ";
    setText(c.aniAccessCode, chars(dtmf, pick(0, 21)));
    setText(c.aniDisconnectCode, chars(dtmf, pick(0, 21)));
    for (auto& m : c.dtmfMemory) setText(m, chars(dtmf, pick(0, 21)));
    setText(c.otakCode, chance(50) ? chars("0123456789ABCD*#", 8) : "");
    c.otak = of(otakList);
    CloningChannelData& cc = c.cloningChannel;
    cc.rxChannelStep = frequency(cc.rxFrequency, false);
    cc.txChannelStep = frequency(cc.txFrequency, true);
    cc.rfIf = onOff();
    cc.channelSeparation = onOff();
    cc.mpuClockShift = onOff();
  }

  void makeChannel(ChannelData& c) {
    c.rxChannelStep = frequency(c.rxFrequency, false);
    c.txChannelStep = frequency(c.txFrequency, true);
    c.rfIf = onOff();
    c.channelSeparation = onOff();
    c.rxToneType = of(toneTypeList);
    // The code is an index into the list for the type just drawn, so the type has to be set first.
    c.rxToneCode = of(toneCodeList(c.rxToneType));
    c.txToneType = of(toneTypeList);
    c.txToneCode = of(toneCodeList(c.txToneType));
    c.busyLockout = onOff();
    c.toneLockout = of(toneLockoutList);
    c.aniTransmitSequence = of(aniTransmitSequenceList);
    c.selectiveCallType = of(selectiveCallTypeList);
    setText(c.codeSquelchNo, chars("0123456789", 3));
    c.trunking = onOff();
    c.scanMemory = onOff();
    c.priorityChannel = static_cast<int16_t>(chance(5));
    OptionalFeatureData& o = c.optionalFeature;
    o.mpuClockShift = onOff();
    o.txHighPowerInhibit = onOff();
    o.txTimeoutTimer = of(txTimeoutTimerList);
    o.txInhibitTimer = of(txInhibitTimerList);
    o.talkAroundType = of(talkAroundTypeList);
    o.txHoldTime = of(txHoldTimeList);
    o.scrambler = onOff();
    o.pagingAnswerback = onOff();
  }

  template <std::size_t N>
  static void stripTrailingSpaces(char (&field)[N]) {
    // Passes over NUL padding as well as spaces, so it finds the end of the text from the last
    // byte. Inner spaces stay, and a text of spaces alone becomes empty.
    for (int i = static_cast<int>(N) - 1; i >= 0 && (field[i] == '\0' || field[i] == ' '); --i) {
      field[i] = '\0';
    }
  }

  template <std::size_t N>
  static void dropRemainder(char (&field)[N], int step) {
    // Integer division rounds down: with a reference of 500, 14512700 becomes 29025 * 500 =
    // 14512500. A frequency of 0 stays 0.
    const TenHz f = frequencyFromText(field);
    const TenHz ref = referenceStep(step);
    setText(field, "");
    frequencyToText(f / ref * ref, field);
  }

  std::mt19937 rng_;
};

template <typename Record>
std::string firstDifference(const Record& a, const Record& b) {
  // Compares every byte, including what follows the NUL of a text, and reports the offset, from
  // which the field can be found.
  const auto* x = reinterpret_cast<const unsigned char*>(&a);
  const auto* y = reinterpret_cast<const unsigned char*>(&b);
  for (std::size_t i = 0; i < sizeof(Record); ++i) {
    if (x[i] != y[i]) {
      return "byte " + std::to_string(i) + ": expected " + std::to_string(x[i]) + ", got " +
             std::to_string(y[i]);
    }
  }
  return "";
}

TEST(ImageRoundTrip, RestoresWhatTheRadioKeeps) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    Generator generator(seed);
    TKVEData sent, expected;
    generator.make(sent, expected);
    RadioImage image;
    ASSERT_EQ(buildImage(&image, sent.commonData, sent.systemData), ImageResult::ok);
    TKVEData back;
    ASSERT_EQ(parseImage(&image, &back.commonData, &back.systemData), ImageResult::ok);

    EXPECT_EQ(firstDifference(expected.commonData, back.commonData), "")
        << "common data, seed " << seed;
    for (int i = 0; i < kChannelCount; ++i) {
      EXPECT_EQ(firstDifference(expected.systemData.channel[i], back.systemData.channel[i]), "")
          << "channel " << i << ", seed " << seed;
    }
    // Building again from what came back gives the radio the same bytes, trunking aside.
    RadioImage again;
    ASSERT_EQ(buildImage(&again, back.commonData, back.systemData), ImageResult::ok);
    for (int i = 0; i < kChannelCount; ++i) {
      if (frequencyFromText(sent.systemData.channel[i].rxFrequency) == 0) continue;
      // 0xDF clears bit 5, the trunking bit, which the rebuilt image lacks because parseImage does
      // not take trunking over. Channels not set up are skipped, as both builds give their blocks
      // the same bytes and clearing a bit in one could make them differ.
      image.bytes[imagemap::channelBlock(i) + imagemap::kFlagsA] &= 0xDF;
    }
    EXPECT_EQ(firstDifference(image, again), "") << "rebuilt image, seed " << seed;
    // Stops at the first failing seed, since EXPECT_EQ alone lets the loop go on.
    if (testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace tessaly
