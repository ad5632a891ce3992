#pragma once
// The texts of the transfers' safety net that carry figures.
#include <string>

#include "image/image_compare.h"

namespace tessaly {

// "Verify failed at block 0120 (3 blocks differ).\n..." for a read-back that differs.
std::string verifyFailedText(const ImageDifference& difference);
// "the exchange log FILE was cut: File too large".
std::string logCutText(const std::string& path, const std::string& reason);

}  // namespace tessaly
