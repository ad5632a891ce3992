#pragma once
// The radio's memory as the cloning link moves it, and as its image holds it.
#include <cstdint>

namespace tessaly {

constexpr int kImageSize = 2048;
constexpr int kBlockSize = 16;
constexpr int kBlockCount = kImageSize / kBlockSize;
// Blocks below this address hold the radio's own data; they are read but never written.
constexpr std::uint16_t kFirstWriteAddress = 0x0030;

}  // namespace tessaly
