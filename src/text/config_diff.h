#pragma once
// What differs between two configurations, one line per field in form order, in the forms'
// words: "channel 05  RX Frequency  145.00000 -> 146.02500", "common  DCS Polarity  Normal ->
// Invert", "cloning channel  RX Frequency  ...". A channel set up on one side only is one line:
// "channel 07  Channel  set up -> not set up". Texts are quoted ("12*" -> "12#").
#include <string>
#include <vector>

#include "data/kve_data.h"

namespace tessaly {

struct DiffScope {
  bool common = true;  // Common Data, the cloning channel and the current channel
  // Leave out what reading a radio cannot give back: the trunking bit, the current channel,
  // trailing blanks of DTMF texts and the fields of channels that are not set up.
  bool radio = false;
};

// One differing field: the line's parts.
struct ConfigDifference {
  std::string where;     // "common", "cloning channel", "channel 05", "system"
  std::string field;     // the form's label: "RX Frequency", or "Channel" for set up or not
  std::string from, to;  // as the line shows them (texts quoted)
  std::string line() const;
};

std::vector<ConfigDifference> configDifferenceList(const TKVEData& a, const TKVEData& b,
                                                   const DiffScope& scope);

std::vector<std::string> configDifferences(const TKVEData& a, const TKVEData& b);
// a is the configuration meant for the radio, b what a read of the radio gave.
std::vector<std::string> configDifferencesForRadio(const TKVEData& a, const TKVEData& b);
std::vector<std::string> configDifferences(const TKVEData& a, const TKVEData& b,
                                           const DiffScope& scope);

}  // namespace tessaly
