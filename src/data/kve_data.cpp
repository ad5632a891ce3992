/*
 * Sets a configuration to its factory defaults. The constructor relies on reset(), which takes the
 * channel defaults from blankChannel() and blankCloningChannel(). Records are first cleared
 * bytewise, then given their nonzero values, so a field not named here starts as zero.
 */
#include "data/kve_data.h"

#include <cstring>

namespace tessaly {

ChannelData blankChannel() {
  ChannelData c;
  std::memset(&c, 0, sizeof c);
  // Clearing comes before the copy, so the bytes behind the text stay zero.
  std::strcpy(c.rxFrequency, kNoFrequency);
  std::strcpy(c.txFrequency, kNoFrequency);
  c.rfIf = 1;
  c.channelSeparation = 1;
  std::strcpy(c.codeSquelchNo, "000");
  return c;
}

CloningChannelData blankCloningChannel() {
  CloningChannelData c;
  std::memset(&c, 0, sizeof c);
  std::strcpy(c.rxFrequency, kNoFrequency);
  std::strcpy(c.txFrequency, kNoFrequency);
  c.rfIf = 1;
  c.channelSeparation = 1;
  return c;
}

TKVEData::TKVEData() { reset(); }

void TKVEData::reset() {
  resultCode = kveOk;
  modified = 0;
  modelVersion = kModelVersion;

  std::memset(&commonData, 0, sizeof commonData);
  commonData.rotaryBeep = 1;
  commonData.keyBeep = 1;
  commonData.powerOnBeep = 1;
  commonData.dcsPolarity = 1;
  std::strcpy(commonData.pagingIdCode, "000");
  commonData.firstToneDelay = 250;
  commonData.dtmfHoldTime = 1000;
  commonData.cloningChannel = blankCloningChannel();

  std::memset(&systemData, 0, sizeof systemData);
  const ChannelData blank = blankChannel();
  for (ChannelData& c : systemData.channel) c = blank;
}

}  // namespace tessaly
