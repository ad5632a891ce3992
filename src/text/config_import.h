#pragma once
// A configuration from its text, checked with the rules of the forms. All problems are found
// in one pass and each is tied to its line; they are given in line order.
#include <string>
#include <vector>

#include "data/kve_data.h"
#include "text/config_export.h"

namespace tessaly {

struct TextProblem {
  int line;          // from 1; 0 when the problem is the whole text
  std::string text;  // "channel 12 rx_frequency: \"145.0033\" is not on the 5.00kHz grid"
};

// Texts beyond this are refused unread; a whole configuration takes a small part of it.
constexpr std::size_t kMaxConfigText = 1 << 20;
// After this many problems the rest are not looked for.
constexpr std::size_t kMaxProblems = 100;

// On entry data is the base; on success it holds the configuration, otherwise it is unchanged.
// YAML: every field comes from the text (a missing key gives the field's reset value); the
// base gives only the header lines (directory, port). CSV: the channel table comes from the
// text (channels not listed are blank); Common Data, the current channel and the header lines
// stay the base's.
std::vector<TextProblem> importYaml(const std::string& text, TKVEData& data);
std::vector<TextProblem> importCsv(const std::string& text, TKVEData& data);

// The format of a text file: by the name's extension (.csv, .yaml, .yml), else CSV when the
// first line starts with the channel column, else YAML.
TextFormat textFormatOf(const std::string& name, const std::string& text);

}  // namespace tessaly
