#include "cli/verify_report.h"

namespace tessaly {

std::vector<ConfigDifference> verifyFieldDifferences(const TKVEData& written,
                                                     const TKVEData& readBack) {
  DiffScope scope;
  scope.radio = true;
  return configDifferenceList(written, readBack, scope);
}

}  // namespace tessaly
