#ifndef TESSALY_LINK_CLONE_FRAME_H
#define TESSALY_LINK_CLONE_FRAME_H

#include <cstddef>
#include <cstdint>

#include "link/radio_memory.h"

namespace tessaly {

// The bytes of the cloning link: control bytes, the framed requests and
// the read answer. Pure functions of the PC side; the radio simulator has
// frame code of its own, so that a fault here cannot hide behind it.

constexpr std::uint8_t kSoh = 0x01;
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kCan = 0x18;

constexpr int kReadRequestSize = 10;
constexpr int kReadAnswerSize = 38;
constexpr int kWriteRequestSize = 42;
constexpr int kAnswerDataOffset = 3;

// 0..15 for '0'..'9', 'A'..'F', 'a'..'f'; 0 for any other character.
int hexValue(char c);
bool isHexDigit(char c);
// The upper-case digit for value & 0x0F.
char hexDigit(int value);

// The complemented 8-bit sum of frame[1..n-1] (everything after the SOH).
std::uint8_t frameChecksum(const std::uint8_t* frame, int n);
// Writes the two checksum digits at frame[n], frame[n+1] and CR at frame[n+2].
void appendChecksum(std::uint8_t* frame, int n);

// The 10-byte request for the block at address.
void buildReadRequest(std::uint16_t address, std::uint8_t (&frame)[kReadRequestSize]);
// The 42-byte request that writes data[0..15] at address.
void buildWriteRequest(std::uint16_t address, const std::uint8_t* data,
                       std::uint8_t (&frame)[kWriteRequestSize]);
// The radio's 38-byte answer as the simulator sends it: SOH, "14", the 32
// data digits, checksum, CR. The PC examines only the data digits.
void buildReadAnswer(const std::uint8_t* data, std::uint8_t (&frame)[kReadAnswerSize]);

// Decodes the 16 data bytes of a read answer into data. False, with data
// unchanged, unless the answer has exactly 38 bytes and its 32 data
// characters are all hexadecimal digits (either case): a stale or shifted
// answer must fail the attempt rather than yield zeros.
bool decodeReadAnswer(const std::uint8_t* answer, std::size_t size, std::uint8_t* data);

}  // namespace tessaly

#endif
