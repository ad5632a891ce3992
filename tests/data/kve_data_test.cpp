/*
 * Pins down the state a new TKVEData starts in and what reset() does to one that has been used.
 * The first test reads single fields and then compares whole records as bytes. The second spoils
 * header values and both records, resets, and holds the records against a freshly constructed
 * object.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/kve_data.h"

namespace tessaly {
namespace {

// Record fields are packed and may sit at odd addresses: compare copies (unary +), never
// references.
TEST(KVEData, ConstructedObjectHoldsFactoryDefaults) {
  const TKVEData d;
  EXPECT_EQ(d.modelVersion, "ZQ481SV1.00");
  EXPECT_EQ(d.fileName, "");
  EXPECT_EQ(d.directory, "");
  EXPECT_EQ(d.comPort, 0);
  EXPECT_EQ(d.resultCode, 0);
  EXPECT_EQ(d.modified, 0);
  const ChannelData& c0 = d.systemData.channel[0];
  EXPECT_STREQ(c0.rxFrequency, "000.00000");
  EXPECT_STREQ(c0.txFrequency, "000.00000");
  EXPECT_EQ(+c0.rfIf, 1);
  EXPECT_EQ(+c0.channelSeparation, 1);
  EXPECT_STREQ(c0.codeSquelchNo, "000");
  // Channel 0 was checked by field, so the others need just match it byte for byte.
  for (int k = 1; k < kChannelCount; ++k)
    EXPECT_EQ(std::memcmp(&d.systemData.channel[k], &c0, sizeof c0), 0) << "channel " << k;
  const CloningChannelData blank = blankCloningChannel();
  EXPECT_EQ(std::memcmp(&d.commonData.cloningChannel, &blank, sizeof blank), 0);
  EXPECT_STREQ(d.commonData.pagingIdCode, "000");
  EXPECT_EQ(+d.commonData.firstToneDelay, 250);
  EXPECT_EQ(+d.commonData.dtmfHoldTime, 1000);
}

TEST(KVEData, ResetKeepsFileNameDirectoryAndPort) {
  TKVEData d;
  const TKVEData fresh;
  d.fileName = "A.DAT";
  d.directory = "/data";
  d.comPort = 2;
  d.resultCode = kveDamaged;
  d.modified = 1;
  d.modelVersion = "other";
  d.commonData.keyBeep = 0;
  d.systemData.channel[99].scanMemory = 1;
  d.systemData.currentChannel = 7;
  d.reset();
  EXPECT_EQ(d.fileName, "A.DAT");
  EXPECT_EQ(d.directory, "/data");
  EXPECT_EQ(d.comPort, 2);
  EXPECT_EQ(d.resultCode, 0);
  EXPECT_EQ(d.modified, 0);
  EXPECT_EQ(d.modelVersion, kModelVersion);
  // Comparing whole records with a fresh object also catches a default that reset() misses in a
  // field not spoiled above.
  EXPECT_EQ(std::memcmp(&d.commonData, &fresh.commonData, sizeof d.commonData), 0);
  EXPECT_EQ(std::memcmp(&d.systemData, &fresh.systemData, sizeof d.systemData), 0);
}

}  // namespace
}  // namespace tessaly
