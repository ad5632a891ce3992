#include "cli/verify_report.h"

namespace tessaly {

std::vector<std::string> verifyFieldLines(const TKVEData& written, const TKVEData& readBack) {
  // The field-level diff of two configurations is not part of this library yet; until it is,
  // the block figures are all a failed verify reports.
  (void)written;
  (void)readBack;
  return {};
}

}  // namespace tessaly
