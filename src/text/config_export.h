#pragma once
// A configuration as readable text. The value texts are the forms' own.
#include <string>

#include "data/kve_data.h"

namespace tessaly {

enum class TextFormat { yaml, csv };

// The whole configuration: common (with the DTMF memories and the cloning channel), every
// channel that is not blank, and the current channel. The first line is a comment.
std::string exportYaml(const TKVEData& data);
// The channel table only: a header row and one row per channel that is not blank.
std::string exportCsv(const TKVEData& data);

// The column names of the CSV table, "channel" first.
std::string csvHeader();

}  // namespace tessaly
