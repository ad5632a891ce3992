#pragma once
// What a radio read back after a write holds against what was written.
#include "image/radio_image.h"

namespace tessaly {

struct ImageDifference {
  int differingBlocks = 0;
  int firstAddress = -1;  // of the first differing block; -1 when they match
  bool matches() const { return differingBlocks == 0; }
};

// Compares the blocks a write sends (from kFirstWrittenAddress on); the bytes below are the
// radio's own and are never written, so they may differ.
ImageDifference compareWrittenBlocks(const RadioImage& written, const RadioImage& readBack);

}  // namespace tessaly
