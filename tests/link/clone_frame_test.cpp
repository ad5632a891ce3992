/*
 * Fixes the exact bytes of request frames and the rules for reading an answer. The builders are
 * compared with whole expected frames, checksum included; the decoder gets one good 38-byte answer
 * and altered copies of it, and must reject short input or bad data digits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "link/clone_frame.h"

using namespace tessaly;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

TEST(CloneFrame, ReadRequestsAreTheRadiosFrames) {
  // The checksum is the complement of the low byte of the sum of the characters between 0x01 and
  // itself: for address 0x0000 they add up to 0x125, and ~0x25 is 0xDA, sent as the digits D and
  // A.
  const struct {
    std::uint16_t address;
    Bytes expected;
  } cases[] = {
      {0x0000, {0x01, 0x31, 0x34, 0x30, 0x30, 0x30, 0x30, 0x44, 0x41, 0x0D}},
      {0x07F0, {0x01, 0x31, 0x34, 0x30, 0x37, 0x46, 0x30, 0x42, 0x44, 0x0D}},
  };
  for (const auto& c : cases) {
    std::uint8_t frame[kReadRequestSize];
    buildReadRequest(c.address, frame);
    EXPECT_EQ(Bytes(frame, frame + sizeof frame), c.expected) << "address " << c.address;
  }
}

TEST(CloneFrame, WriteRequestOfSixteenFFAt0030) {
  std::uint8_t data[kBlockSize];
  std::memset(data, 0xFF, sizeof data);
  std::uint8_t frame[kWriteRequestSize];
  buildWriteRequest(0x0030, data, frame);

  Bytes expected{0x01};
  for (std::uint8_t b : bytesOf("130030" + std::string(32, 'F') + "18")) expected.push_back(b);
  expected.push_back(0x0D);
  EXPECT_EQ(Bytes(frame, frame + sizeof frame), expected);
}

TEST(CloneFrame, HexValueOfEveryCharacter) {
  for (int c = 0; c < 256; c++) {
    int expected = 0;
    if (c >= '0' && c <= '9') expected = c - '0';
    if (c >= 'A' && c <= 'F') expected = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') expected = c - 'a' + 10;
    // Characters that are not hex give 0, just as '0' does.
    EXPECT_EQ(hexValue(char(c)), expected) << "character " << c;
  }
}

TEST(CloneFrame, ReadAnswerDecodesOnlyWhenAllDataDigitsAreHex) {
  const std::string digits = "00112233445566778899aabbccddeeff";
  // The literal is split after \x01, or the escape would take in the digits 1 and 4 too.
  const Bytes good = bytesOf(
      "\x01"
      "14" +
      digits + "xx\r");
  const std::uint8_t want[kBlockSize] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                         0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

  std::uint8_t data[kBlockSize] = {};
  ASSERT_TRUE(decodeReadAnswer(good.data(), good.size(), data));
  EXPECT_EQ(0, std::memcmp(data, want, sizeof want));

  // Framing bytes are not examined; data digits are.
  Bytes framing = good;
  framing[0] = 'Z';
  framing[36] = 0;
  framing[37] = 0xFF;
  EXPECT_TRUE(decodeReadAnswer(framing.data(), framing.size(), data));

  // Data digits occupy offsets 3 to 34; even a bad last one must leave the output alone.
  for (const std::size_t at : {std::size_t(3), std::size_t(20), std::size_t(34)}) {
    Bytes bad = good;
    bad[at] = 'G';
    std::uint8_t untouched[kBlockSize] = {7};
    EXPECT_FALSE(decodeReadAnswer(bad.data(), bad.size(), untouched)) << "offset " << at;
    EXPECT_EQ(untouched[0], 7);
  }
  EXPECT_FALSE(decodeReadAnswer(good.data(), good.size() - 1, data));
}
