/*
 * Builds random configurations whose fields depend on each other as the code below lays down. make
 * fills the common data first and then the channels, giving some channels full contents and the
 * rest no more than a receive step. The helpers draw one value each, and the flag for the priority
 * channel is handed from channel to channel.
 */
#include "config_generator.h"

#include "data/value_lists.h"
#include "image/frequency.h"

namespace tessaly {

std::string ConfigGenerator::chars(const char* set, int length) {
  std::string s;
  const int n = int(std::strlen(set));
  for (int i = 0; i < length; ++i) s += set[pick(0, n - 1)];
  return s;
}

template <std::size_t N>
int16_t ConfigGenerator::frequency(char (&field)[N], bool optional) {
  // The step is drawn and returned even when the frequency stays blank, so a blank one can come
  // with any of the four steps.
  const auto step = int16_t(pick(0, 3));
  if (optional && chance(20)) {
    setText(field, kNoFrequency);
    return step;
  }
  const TenHz unit = kChannelStep10Hz[step];
  // Bounds are counted in channel steps, the lower rounded up and the upper down, so every
  // multiple stays in range. With a unit of 1250, high is 41599 and the top frequency 51998750.
  const TenHz low = (100 * kTenHzPerMHz + unit - 1) / unit, high = 51999500 / unit;
  frequencyToText(std::uniform_int_distribution<TenHz>(low, high)(rng_) * unit, field);
  return step;
}

void ConfigGenerator::makeCommon(CommonData& c) {
  auto onOff = [this] { return int16_t(pick(0, 1)); };
  c.rotaryBeep = onOff();
  c.keyBeep = onOff();
  c.powerOnBeep = onOff();
  c.muteOverRide = onOff();
  c.pttScanClear = onOff();
  c.batterySave = onOff();
  c.dcsPolarity = onOff();
  setText(c.pagingIdCode, chars("0123456789", 3));
  setText(c.answerbackCode, chance(50) ? chars("0123456789", 3) : "");
  // From 100 up to 1000 in steps of 50.
  c.firstToneDelay = 100 + 50 * pick(0, 18);
  c.dtmfHoldTime = 500 * pick(1, 10);
  const char* dtmf = "0123456789ABCD*# ";
  setText(c.aniAccessCode, chars(dtmf, pick(0, 21)));
  setText(c.aniDisconnectCode, chars(dtmf, pick(0, 21)));
  for (auto& m : c.dtmfMemory) setText(m, chars(dtmf, pick(0, 21)));
  c.otak = int16_t(pick(0, 2));
  // A non-zero otak always gets a code of 8 characters; with 0 it may be empty. The blank is
  // missing from this set, unlike in dtmf.
  setText(c.otakCode, c.otak || chance(50) ? chars("0123456789ABCD*#", 8) : "");
  CloningChannelData& cc = c.cloningChannel;
  if (chance(20)) {
    cc.rxChannelStep = int16_t(pick(0, 3));  // all a blank cloning channel may vary
    return;
  }
  cc.rxChannelStep = frequency(cc.rxFrequency, false);
  cc.txChannelStep = frequency(cc.txFrequency, true);
  cc.rfIf = onOff();
  cc.channelSeparation = onOff();
  cc.mpuClockShift = onOff();
}

void ConfigGenerator::makeChannel(ChannelData& c, bool& priorityTaken) {
  auto onOff = [this] { return int16_t(pick(0, 1)); };
  auto of = [this](const ValueList& list) { return int16_t(pick(0, list.count - 1)); };
  c.rxChannelStep = frequency(c.rxFrequency, false);
  c.txChannelStep = frequency(c.txFrequency, true);
  c.rfIf = onOff();
  c.channelSeparation = onOff();
  c.rxToneType = of(toneTypeList);
  // The code list depends on the type just drawn, so the type must be set first.
  c.rxToneCode = of(toneCodeList(c.rxToneType));
  c.txToneType = of(toneTypeList);
  c.txToneCode = of(toneCodeList(c.txToneType));
  c.busyLockout = onOff();
  c.toneLockout = of(toneLockoutList);
  c.aniTransmitSequence = of(aniTransmitSequenceList);
  // With an ANI sequence set, type 2 is ruled out; only without one can the whole list come up.
  c.selectiveCallType = c.aniTransmitSequence ? int16_t(pick(0, 1)) : of(selectiveCallTypeList);
  // Digits are drawn for type 2 alone, the other types carry "000".
  setText(c.codeSquelchNo, c.selectiveCallType == 2 ? chars("0123456789", 3) : "000");
  c.scanMemory = onOff();
  // Shared by all channels of one configuration, so at most one becomes the priority channel, and
  // there may be none.
  if (!priorityTaken && chance(5)) {
    c.priorityChannel = 1;
    priorityTaken = true;
  }
  OptionalFeatureData& o = c.optionalFeature;
  o.mpuClockShift = onOff();
  o.txHighPowerInhibit = onOff();
  o.txTimeoutTimer = of(txTimeoutTimerList);
  o.txInhibitTimer = of(txInhibitTimerList);
  o.talkAroundType = of(talkAroundTypeList);
  o.txHoldTime = of(txHoldTimeList);
  o.scrambler = onOff();  // hidden in the form, carried unchanged
  o.pagingAnswerback = onOff();
}

TKVEData ConfigGenerator::make() {
  TKVEData data;
  data.directory = "/srv/radios/" + std::to_string(pick(0, 99));
  data.comPort = int16_t(pick(0, 3));
  makeCommon(data.commonData);
  bool priorityTaken = false;
  for (ChannelData& c : data.systemData.channel) {
    if (chance(60)) {
      makeChannel(c, priorityTaken);
    } else {
      // Everything else in an unused channel keeps its default.
      c.rxChannelStep = int16_t(pick(0, 3));
    }
  }
  data.systemData.currentChannel = pick(0, 99);
  return data;
}

}  // namespace tessaly
