/*
 * Passes the written configuration first, so each line reads from written to read back.
 */
#include "cli/verify_report.h"

#include "text/config_diff.h"

namespace tessaly {

std::vector<std::string> verifyFieldLines(const TKVEData& written, const TKVEData& readBack) {
  return configDifferencesForRadio(written, readBack);
}

}  // namespace tessaly
