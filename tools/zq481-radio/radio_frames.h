#ifndef TESSALY_TOOLS_RADIO_FRAMES_H
#define TESSALY_TOOLS_RADIO_FRAMES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The radio's side of the cloning link's bytes. Written apart from the programming side's frame
// code, so that a framing fault there cannot pass the end-to-end tests by being made here too.
namespace tessaly::radio {

constexpr std::uint8_t kSoh = 0x01;
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kCan = 0x18;

constexpr int kMemorySize = 2048;
constexpr int kBlockSize = 16;

// SOH, "14", four address digits, two checksum digits, CR.
constexpr int kReadRequestSize = 10;
// SOH, "13", four address digits, 32 data digits, two checksum digits, CR.
constexpr int kWriteRequestSize = 42;
// SOH, "14", 32 data digits, two checksum digits, CR. The programming side looks only at the
// data digits; the rest is the radio's to choose.
constexpr int kReadAnswerSize = 38;

// The complemented 8-bit sum of frame[1..end-1], everything after the SOH up to the checksum.
std::uint8_t checksum(const std::uint8_t* frame, std::size_t end);

// What the radio makes of a frame, from its SOH to its CR.
struct Request {
  enum class Kind { Read, Write, Bad };

  Kind kind{Kind::Bad};
  std::uint16_t address{0};
  std::uint8_t data[kBlockSize]{};  // for Write
  std::string problem;              // for Bad
};
Request parseFrame(const std::uint8_t* frame, std::size_t size);

// The answer to a read of the block that holds data[0..15].
std::vector<std::uint8_t> readAnswer(const std::uint8_t* data);

}  // namespace tessaly::radio

#endif
