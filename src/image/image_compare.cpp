/*
 * Compares two images block by block with memcmp, counting the blocks that differ and keeping the
 * address of the first one.
 */
#include "image/image_compare.h"

#include <cstring>

namespace tessaly {

ImageDifference compareWrittenBlocks(const RadioImage& written, const RadioImage& readBack) {
  ImageDifference d;
  for (int a = kFirstWriteAddress; a < kImageSize; a += kBlockSize) {
    if (std::memcmp(written.bytes + a, readBack.bytes + a, kBlockSize) == 0) continue;
    if (d.firstAddress < 0) d.firstAddress = a;
    d.differingBlocks++;
  }
  return d;
}

}  // namespace tessaly
