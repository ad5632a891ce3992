/*
 * Splits a byte stream into requests, keeping the open frame between calls so that input may
 * arrive in pieces of any size. feed() finds where a frame starts and ends, and check() then
 * judges the complete frame. Bad input is reported as a request of its own kind, and parsing goes
 * on with the next byte.
 */
#include "zq481-radio/request_parser.h"

#include <cstdio>

namespace tessaly {

namespace {

TRequest bad(const std::string& problem) {
  TRequest r;
  r.kind = TRequest::Kind::Bad;
  r.problem = problem;
  return r;
}

std::string hex2(unsigned v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", v & 0xFF);
  return text;
}

bool isUpperHex(std::uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Digits must have passed isUpperHex() first; "1F" gives 1 * 16 + 15 = 31.
unsigned hexNumber(const std::uint8_t* digits, int n) {
  unsigned value = 0;
  for (int i = 0; i < n; i++) value = value * 16 + unsigned(hexValue(char(digits[i])));
  return value;
}

}  // namespace

void TRequestParser::feed(std::uint8_t byte, std::vector<TRequest>& out) {
  // Neither byte can occur inside a valid frame. After reporting the cut one, the same byte is
  // handled below as a fresh start, so one call can add two requests.
  if (inFrame && (byte == kSoh || byte == kCan)) {
    out.push_back(
        bad("frame of " + std::to_string(frame.size()) + " bytes cut off by byte " + hex2(byte)));
    inFrame = false;
  }

  if (!inFrame) {
    if (byte == kCan) {
      TRequest r;
      r.kind = TRequest::Kind::Handshake;
      out.push_back(r);
    } else if (byte == kSoh) {
      frame.assign(1, byte);
      inFrame = true;
    } else {
      TRequest r;
      r.kind = TRequest::Kind::Stray;
      r.byte = byte;
      out.push_back(r);
    }
    return;
  }

  frame.push_back(byte);
  if (byte == kCr) {
    inFrame = false;
    out.push_back(check());
  } else if (frame.size() >= std::size_t(kWriteRequestSize)) {
    // The limit is the longest valid request. CR is tested first, so a write request that ends
    // exactly at the limit still reaches check().
    inFrame = false;
    out.push_back(bad("no CR within " + std::to_string(kWriteRequestSize) + " bytes"));
  }
}

TRequest TRequestParser::check() const {
  const int size = int(frame.size());
  const std::uint8_t* f = frame.data();
  // Guards the reads of f[1] and f[2] below, before the exact size is known.
  if (size < 5) return bad("frame of " + std::to_string(size) + " bytes");

  const bool isRead = f[1] == '1' && f[2] == '4';
  const bool isWrite = f[1] == '1' && f[2] == '3';
  if (!isRead && !isWrite) return bad("unknown command " + hex2(f[1]) + " " + hex2(f[2]));

  const int expected = isRead ? kReadRequestSize : kWriteRequestSize;
  if (size != expected)
    return bad(std::string(isRead ? "read" : "write") + " request of " + std::to_string(size) +
               " bytes, expected " + std::to_string(expected));

  // Covers address, data and checksum digits, leaving out the final CR; hexNumber() relies on
  // this.
  for (int i = 3; i < size - 1; i++)
    if (!isUpperHex(f[i]))
      return bad("byte " + hex2(f[i]) + " at offset " + std::to_string(i) +
                 " is not an upper-case hex digit");

  // The frame ends in two checksum digits and CR, so the sum runs from the first byte up to those
  // digits.
  const unsigned sent = hexNumber(f + size - 3, 2);
  const unsigned sum = frameChecksum(f, size - 3);
  if (sent != sum) return bad("checksum " + hex2(sent) + ", expected " + hex2(sum));

  const unsigned address = hexNumber(f + 3, 4);
  // Subtracting a block keeps the whole block inside the image, not just its first byte.
  if (address % kBlockSize != 0 || address > kImageSize - kBlockSize)
    return bad("address " + hex2(address >> 8) + hex2(address) + " is not a block of the memory");

  TRequest r;
  r.kind = isRead ? TRequest::Kind::Read : TRequest::Kind::Write;
  r.address = std::uint16_t(address);
  // Data follows the start byte, two command and four address digits: data[1] comes from f[9] and
  // f[10].
  if (isWrite)
    for (int i = 0; i < kBlockSize; i++) r.data[i] = std::uint8_t(hexNumber(f + 7 + 2 * i, 2));
  return r;
}

}  // namespace tessaly
