#include "kve_data.h"

namespace tessaly {

// Placeholder until the data file format lands.
int TKVEData::read(const std::string&) { resultCode = kveCannotOpen; return 0; }
int TKVEData::write(const std::string&) { resultCode = kveWriteFailed; return 0; }

}  // namespace tessaly
