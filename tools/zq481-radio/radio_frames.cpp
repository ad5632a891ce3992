/*
 * Checks and decodes a request frame and builds the answer to a read. parseFrame() works from the
 * outside in: command, length, digits, checksum, address, and only then the data, so each step can
 * rely on the earlier ones. Both directions share checksum(), which leaves out the SOH.
 */
#include "zq481-radio/radio_frames.h"

#include <cstdio>

namespace tessaly::radio {

namespace {

const char kDigits[] = "0123456789ABCDEF";

std::string hex2(unsigned v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", v & 0xFF);
  return text;
}

// The programming side sends only upper-case digits; anything else marks a damaged frame.
bool isDigit(std::uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Takes only digits that isDigit() accepts, since anything else would give a meaningless value.
// "DA" becomes 13 * 16 + 10 = 218.
unsigned number(const std::uint8_t* digits, int count) {
  unsigned value = 0;
  for (int i = 0; i < count; i++)
    value = value * 16 + unsigned(digits[i] <= '9' ? digits[i] - '0' : digits[i] - 'A' + 10);
  return value;
}

// A new Request already has the kind Bad, so only the reason is filled in.
Request bad(const std::string& problem) {
  Request r;
  r.problem = problem;
  return r;
}

}  // namespace

std::uint8_t checksum(const std::uint8_t* frame, std::size_t end) {
  unsigned sum = 0;
  for (std::size_t i = 1; i < end; i++) sum += frame[i];
  return std::uint8_t(~sum & 0xFF);
}

Request parseFrame(const std::uint8_t* f, std::size_t n) {
  const int size = int(n);
  // Ensures that the two command bytes can be read.
  if (size < 5) return bad("frame of " + std::to_string(size) + " bytes");

  const bool isRead = f[1] == '1' && f[2] == '4';
  const bool isWrite = f[1] == '1' && f[2] == '3';
  if (!isRead && !isWrite) return bad("unknown command " + hex2(f[1]) + " " + hex2(f[2]));

  // With the length matched exactly, the fixed offsets used below all lie inside the frame.
  const int expected = isRead ? kReadRequestSize : kWriteRequestSize;
  if (size != expected)
    return bad(std::string(isRead ? "read" : "write") + " request of " + std::to_string(size) +
               " bytes, expected " + std::to_string(expected));

  // Covers the address, the data and the checksum digits, all of which number() decodes later.
  // Only the final byte, the CR, is left out.
  for (int i = 3; i < size - 1; i++)
    if (!isDigit(f[i]))
      return bad("byte " + hex2(f[i]) + " at offset " + std::to_string(i) +
                 " is not an upper-case hex digit");

  // The last three bytes are two checksum digits and the CR. In a read request the digits are at
  // offsets 7 and 8, and the sum covers offsets 1 to 6.
  const unsigned sent = number(f + size - 3, 2);
  const unsigned sum = checksum(f, std::size_t(size - 3));
  if (sent != sum) return bad("checksum " + hex2(sent) + ", expected " + hex2(sum));

  const unsigned address = number(f + 3, 4);
  // The last block starts at 2048 - 16 = 0x07F0. Callers index the memory with the address, so a
  // block must never reach past its end.
  if (address % kBlockSize != 0 || address > kMemorySize - kBlockSize)
    return bad("address " + hex2(address >> 8) + hex2(address) + " is not a block of the memory");

  Request r;
  r.kind = isRead ? Request::Kind::Read : Request::Kind::Write;
  r.address = std::uint16_t(address);
  // Byte i has its digits at offsets 7 + 2i and 8 + 2i; the last pair is at 37 and 38, just before
  // the checksum.
  if (isWrite)
    for (int i = 0; i < kBlockSize; i++) r.data[i] = std::uint8_t(number(f + 7 + 2 * i, 2));
  return r;
}

std::vector<std::uint8_t> readAnswer(const std::uint8_t* data) {
  std::vector<std::uint8_t> answer{kSoh, '1', '4'};
  for (int i = 0; i < kBlockSize; i++) {
    answer.push_back(std::uint8_t(kDigits[data[i] >> 4]));
    answer.push_back(std::uint8_t(kDigits[data[i] & 0x0F]));
  }
  // Taken while the answer holds only the SOH, the command and the data, so the checksum digits do
  // not count themselves.
  const std::uint8_t sum = checksum(answer.data(), answer.size());
  answer.push_back(std::uint8_t(kDigits[sum >> 4]));
  answer.push_back(std::uint8_t(kDigits[sum & 0x0F]));
  answer.push_back(kCr);
  return answer;
}

}  // namespace tessaly::radio
