#pragma once
// What the batch write says about a read-back that differs from what was written.
#include <string>
#include <vector>

#include "data/kve_data.h"

namespace tessaly {

// The field-level lines ("channel 5: RX Frequency 145.12500 -> 146.00000") between the
// configuration written and the one the radio read back; the blocks are compared elsewhere.
// The one place the configuration diff of the data files is called from.
std::vector<std::string> verifyFieldLines(const TKVEData& written, const TKVEData& readBack);

}  // namespace tessaly
