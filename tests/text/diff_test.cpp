/*
 * Pins down the wording, order and completeness of the differences reported between two
 * configurations. Each table row copies a base with channel 5 set up, changes the copy and
 * compares the lines exactly, the base being the left side of each arrow. A second test covers the
 * comparison meant for a radio, and the last one sets generated configurations against themselves
 * and against the next seed's.
 */
#include <gtest/gtest.h>

#include <functional>

#include "config_generator.h"
#include "text/config_diff.h"

namespace tessaly {
namespace {

// Channel 5 has to be set up here: from a blank channel, a new RX frequency would give the single
// "not set up -> set up" line instead of a line per field.
TKVEData withChannel5() {
  TKVEData d;
  ChannelData& c = d.systemData.channel[5];
  setText(c.rxFrequency, "145.00000");
  setText(c.txFrequency, "145.00000");
  return d;
}

TEST(ConfigDiff, OneLinePerFieldInFormOrder) {
  struct Pair {
    const char* what;
    std::function<void(TKVEData&)> change;
    std::vector<std::string> lines;
  };
  // Common lines are expected before channel lines even where the lambda changes them in the other
  // order, as in the second row.
  const Pair pairs[] = {
      {"nothing", [](TKVEData&) {}, {}},
      {"frequency and polarity",
       [](TKVEData& d) {
         setText(d.systemData.channel[5].rxFrequency, "146.02500");
         d.commonData.dcsPolarity = 0;
       },
       {"common  DCS Polarity  Normal -> Invert",
        "channel 05  RX Frequency  145.00000 -> 146.02500"}},
      {"tone type and code",
       [](TKVEData& d) {
         // A code is named through the tone type of its own side: 8 under CTCSS is 88.5Hz, while
         // the unchanged side, with type Disable, reads Tone off.
         d.systemData.channel[5].txToneType = 2;
         d.systemData.channel[5].txToneCode = 8;
       },
       {"channel 05  TX Tone Type  Disable -> CTCSS",
        "channel 05  TX Tone Code  Tone off -> 88.5Hz"}},
      {"texts are quoted",
       [](TKVEData& d) { setText(d.commonData.dtmfMemory[3], "12*"); },
       {"common  DTMF Memory 3  \"\" -> \"12*\""}},
      {"cloning channel and optional feature",
       [](TKVEData& d) {
         setText(d.commonData.cloningChannel.rxFrequency, "150.00000");
         // The timer counts half seconds, so 60 is shown as 30.0sec.
         d.systemData.channel[5].optionalFeature.txInhibitTimer = 60;
       },
       {"cloning channel  RX Frequency  000.00000 -> 150.00000",
        "channel 05  TX Inhibit Timer  Disable -> 30.0sec"}},
      {"a channel set up on one side",
       [](TKVEData& d) {
         setText(d.systemData.channel[9].rxFrequency, "150.00000");
         d.systemData.channel[5] = blankChannel();
       },
       {"channel 05  Channel  set up -> not set up", "channel 09  Channel  not set up -> set up"}},
      {"a blank channel's step",
       [](TKVEData& d) { d.systemData.channel[60].rxChannelStep = 3; },
       {"channel 60  RX Channel Step  5.00kHz -> 12.5kHz"}},
      {"trunking and the current channel",
       [](TKVEData& d) {
         d.systemData.channel[5].trunking = 1;
         d.systemData.currentChannel = 5;
       },
       {"channel 05  Trunking  false -> true", "system  Current Channel  0 -> 5"}},
  };
  for (const Pair& p : pairs) {
    const TKVEData a = withChannel5();
    TKVEData b = a;
    p.change(b);
    EXPECT_EQ(configDifferences(a, b), p.lines) << p.what;
  }
}

TEST(ConfigDiff, ForTheRadioLeavesOutWhatAReadCannotGiveBack) {
  const TKVEData file = withChannel5();
  TKVEData radio = file;
  radio.systemData.channel[5].trunking = 1;
  radio.systemData.currentChannel = 7;
  radio.systemData.channel[40].rxChannelStep = 2;  // a blank channel is not in the radio
  setText(radio.commonData.dtmfMemory[1], "");
  TKVEData withBlank = file;
  setText(withBlank.commonData.dtmfMemory[1], "  ");
  EXPECT_TRUE(configDifferencesForRadio(withBlank, radio).empty());
  // The full comparison still counts four: DTMF Memory 1 (two blanks against empty), channel 05
  // Trunking, channel 40 RX Channel Step and Current Channel.
  EXPECT_EQ(configDifferences(withBlank, radio).size(), 4u);

  radio.systemData.channel[5].scanMemory = 1;
  EXPECT_EQ(configDifferencesForRadio(file, radio),
            std::vector<std::string>{"channel 05  Scan Memory  false -> true"});
}

TEST(ConfigDiff, GeneratedConfigurationsDifferFromThemselvesInNothing) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    const TKVEData a = ConfigGenerator(seed).make();
    EXPECT_TRUE(configDifferences(a, a).empty());
    const TKVEData b = ConfigGenerator(seed + 1).make();
    // Neighbouring seeds have to give different configurations, or this fails although the
    // comparison is right.
    EXPECT_FALSE(configDifferences(a, b).empty());
  }
}

}  // namespace
}  // namespace tessaly
