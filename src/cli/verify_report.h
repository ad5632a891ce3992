#pragma once
// What the batch write says about a read-back that differs from what was written.
#include <string>
#include <vector>

#include "data/kve_data.h"
#include "text/config_diff.h"

namespace tessaly {

// The field-level differences ("channel 05  RX Frequency  145.12500 -> 146.00000") between the
// configuration written and the one the radio read back; the blocks are compared elsewhere.
// The one place the configuration diff of the data files is called from.
std::vector<ConfigDifference> verifyFieldDifferences(const TKVEData& written,
                                                     const TKVEData& readBack);

}  // namespace tessaly
