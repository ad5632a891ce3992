// Any bytes as a block read answer: never a crash, and a decoded answer
// always re-encodes to the digits it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/clone_frame.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t block[kBlockSize];
  if (!decodeReadAnswer(data, size, block)) return 0;

  std::uint8_t answer[kReadAnswerSize];
  buildReadAnswer(block, answer);
  for (int i = kAnswerDataOffset; i < kAnswerDataOffset + 2 * kBlockSize; i++)
    if (hexValue(char(answer[i])) != hexValue(char(data[i]))) std::abort();
  return 0;
}
