// The simulator's own reading of the PC's frames and its read answer, checked against bytes
// worked out by hand, not against the program's frame code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zq481-radio/radio_frames.h"
#include "zq481-radio/request_parser.h"

using namespace tessaly;

namespace {

using Bytes = std::vector<std::uint8_t>;

// SOH, then the characters of text.
Bytes frame(const std::string& text) {
  // Joined as a string so that a case can be written in plain characters: "14\r" becomes the four
  // bytes 01 31 34 0D.
  const std::string bytes = "\x01" + text;
  return Bytes(bytes.begin(), bytes.end());
}

// Feeds a fresh parser byte by byte and returns the requests in the order they were handed out. A
// frame still open after the last byte yields nothing.
std::vector<TRequest> heard(const Bytes& bytes) {
  TRequestParser parser;
  std::vector<TRequest> out;
  for (const std::uint8_t b : bytes) parser.feed(b, out);
  return out;
}

}  // namespace

// In the first frame the characters between SOH and checksum, 31 34 30 30 30 30, add up to 0x125;
// the low byte 25 complemented is DA, sent as 44 41. The write adds up to 0x9E7, so its checksum
// is the complement of E7, 18.
TEST(RadioFrames, RequestsOfTheProtocolAreUnderstood) {
  const struct {
    Bytes bytes;
    TRequest::Kind kind;
    std::uint16_t address;
  } cases[] = {
      {{0x01, 0x31, 0x34, 0x30, 0x30, 0x30, 0x30, 0x44, 0x41, 0x0D}, TRequest::Kind::Read, 0x0000},
      {{0x01, 0x31, 0x34, 0x30, 0x37, 0x46, 0x30, 0x42, 0x44, 0x0D}, TRequest::Kind::Read, 0x07F0},
      {frame("130030" + std::string(32, 'F') + "18\r"), TRequest::Kind::Write, 0x0030},
      {{0x18}, TRequest::Kind::Handshake, 0},
  };
  for (const auto& c : cases) {
    const auto requests = heard(c.bytes);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, c.kind) << requests[0].problem;
    EXPECT_EQ(requests[0].address, c.address);
    if (c.kind == TRequest::Kind::Write) {
      for (const std::uint8_t b : requests[0].data) EXPECT_EQ(b, 0xFF);
    }
  }
}

// The parser reports the first check that fails, so a case must pass the ones before it. Both
// address cases therefore carry correct checksums: for 0800 the sum is 0x12D, and 2D complemented
// is D2.
TEST(RadioFrames, DamagedFramesAreRefusedWithTheReason) {
  const struct {
    Bytes bytes;
    const char* problem;
  } cases[] = {
      {frame("140000DB\r"), "checksum DB, expected DA"},
      {frame("14000aDA\r"), "byte 61 at offset 6 is not an upper-case hex digit"},
      {frame("140005D5\r"), "address 0005 is not a block of the memory"},
      {frame("140800D2\r"), "address 0800 is not a block of the memory"},
      {frame("150000D9\r"), "unknown command 31 35"},
      {frame("1400000DA\r"), "read request of 11 bytes, expected 10"},
      {frame("1300300000\r"), "write request of 12 bytes, expected 42"},
      {frame("14\r"), "frame of 4 bytes"},
      {frame(std::string(41, '0')), "no CR within 42 bytes"},
  };
  for (const auto& c : cases) {
    const auto requests = heard(c.bytes);
    ASSERT_EQ(requests.size(), 1u) << c.problem;
    EXPECT_EQ(requests[0].kind, TRequest::Kind::Bad) << c.problem;
    EXPECT_EQ(requests[0].problem, c.problem);
  }
}

TEST(RadioFrames, AFrameCutOffByTheNextOneIsRefusedAndTheNextOneRead) {
  // The literal is split after \x01 because a hex escape takes in every hex digit that follows it.
  const auto requests =
      heard(frame("1400\x01"
                  "140000DA\r"));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].kind, TRequest::Kind::Bad);
  EXPECT_EQ(requests[0].problem, "frame of 5 bytes cut off by byte 01");
  EXPECT_EQ(requests[1].kind, TRequest::Kind::Read);
}

// The counting block covers each of the sixteen digits. Its answer adds up to 0x707, so the
// checksum is the complement of 07, F8; the zeros add up to 0x665, which gives 9A.
TEST(RadioFrames, ReadAnswerCarriesTheBlockAsUpperCaseDigits) {
  const std::uint8_t counting[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  EXPECT_EQ(radio::readAnswer(counting), frame("14000102030405060708090A0B0C0D0E0FF8\r"));
  const std::uint8_t zeros[16] = {};
  EXPECT_EQ(radio::readAnswer(zeros), frame("14" + std::string(32, '0') + "9A\r"));
}
