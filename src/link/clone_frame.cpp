/*
 * Builds and decodes the text frames of the cloning link: a start byte, two command characters,
 * address or data as hexadecimal digits, then a checksum and CR. The builders fill the body first
 * and call appendChecksum last, because the sum covers what is already in the frame.
 */
#include "link/clone_frame.h"

namespace tessaly {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

char hexDigit(int value) { return "0123456789ABCDEF"[value & 0x0F]; }

// The sum starts at index 1 to leave out the start byte. A read request for address 0030 sums the
// characters 140030 to 128 hex, whose low byte 28 complements to D7.
std::uint8_t frameChecksum(const std::uint8_t* frame, int n) {
  unsigned sum = 0;
  for (int i = 1; i < n; i++) sum += frame[i];
  return static_cast<std::uint8_t>((sum ^ 0xFF) & 0xFF);
}

void appendChecksum(std::uint8_t* frame, int n) {
  const std::uint8_t c = frameChecksum(frame, n);
  frame[n] = static_cast<std::uint8_t>(hexDigit(c >> 4));
  frame[n + 1] = static_cast<std::uint8_t>(hexDigit(c));
  frame[n + 2] = kCr;
}

static void putAddress(std::uint8_t* at, std::uint16_t address) {
  // The shifts 12, 8, 4 and 0 give the highest digit first; hexDigit masks off the rest.
  for (int i = 0; i < 4; i++) at[i] = static_cast<std::uint8_t>(hexDigit(address >> (12 - 4 * i)));
}

static void putData(std::uint8_t* at, const std::uint8_t* data) {
  for (int i = 0; i < kBlockSize; i++) {
    at[2 * i] = static_cast<std::uint8_t>(hexDigit(data[i] >> 4));
    at[2 * i + 1] = static_cast<std::uint8_t>(hexDigit(data[i]));
  }
}

void buildReadRequest(std::uint16_t address, std::uint8_t (&frame)[kReadRequestSize]) {
  frame[0] = kSoh;
  frame[1] = '1';
  frame[2] = '4';
  putAddress(frame + 3, address);
  appendChecksum(frame, 7);
}

void buildWriteRequest(std::uint16_t address, const std::uint8_t* data,
                       std::uint8_t (&frame)[kWriteRequestSize]) {
  frame[0] = kSoh;
  frame[1] = '1';
  frame[2] = '3';
  putAddress(frame + 3, address);
  putData(frame + 7, data);
  // Seven header and address bytes plus 32 data digits make 39.
  appendChecksum(frame, 39);
}

void buildReadAnswer(const std::uint8_t* data, std::uint8_t (&frame)[kReadAnswerSize]) {
  frame[0] = kSoh;
  frame[1] = '1';
  frame[2] = '4';
  putData(frame + 3, data);
  appendChecksum(frame, 35);
}

bool decodeReadAnswer(const std::uint8_t* answer, std::size_t size, std::uint8_t* data) {
  if (size != kReadAnswerSize) return false;

  const std::uint8_t* digits = answer + kAnswerDataOffset;
  // Checked in full before data is touched, since hexValue turns a wrong character into a
  // plausible 0.
  for (int i = 0; i < 2 * kBlockSize; i++)
    if (!isHexDigit(char(digits[i]))) return false;

  for (int i = 0; i < kBlockSize; i++)
    data[i] = static_cast<std::uint8_t>(16 * hexValue(char(digits[2 * i])) +
                                        hexValue(char(digits[2 * i + 1])));
  return true;
}

}  // namespace tessaly
