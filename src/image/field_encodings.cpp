/*
 * Converts single configuration values to and from the byte layouts of the radio image. Most
 * encoders have a matching decoder, but the round trip is exact only for values on the format's
 * grid, because divisions truncate. Bytes of FF serve as the unset mark for frequencies and DTMF
 * records, so callers deal with that mark before decoding a frequency. No state is kept between
 * calls.
 */
#include "image/field_encodings.h"

#include <cstring>

namespace tessaly {
namespace {

constexpr char kDtmfCodes[] = "0123456789ABCD*#";
// Shares its value with '#', so a half byte of 15 is ambiguous alone; the bitmap in the DTMF
// record tells the two apart.
constexpr int kSpaceCode = 15;
constexpr std::uint32_t kMaxCount = 0x3FFFFF;  // 22 bits

// The code of a DTMF character, or -1 when it has none.
int dtmfCode(char c) {
  // The bound of 16 leaves out the string's closing NUL, which would otherwise match as code 16.
  for (int i = 0; i < 16; ++i) {
    if (kDtmfCodes[i] == c) return i;
  }
  return -1;
}

void setHalfByte(std::uint8_t& b, bool high, int value) {
  if (high) {
    b = static_cast<std::uint8_t>((b & 0x0F) | ((value & 0x0F) << 4));
  } else {
    b = static_cast<std::uint8_t>((b & 0xF0) | (value & 0x0F));
  }
}

int halfByte(std::uint8_t b, bool high) { return high ? b >> 4 : b & 0x0F; }

}  // namespace

TenHz referenceStep(int stepCode) { return (stepCode & 1) ? 625 : 500; }

// With rfIf 0, 145 MHz becomes 14500000 - 4495000 = 10005000, that is 100.05 MHz.
TenHz receiveToImage(TenHz rx, int rfIf) {
  return rfIf == 0 ? rx - kIntermediateFrequency : rx + kIntermediateFrequency;
}

TenHz receiveFromImage(TenHz stored, int rfIf) {
  return rfIf == 0 ? stored + kIntermediateFrequency : stored - kIntermediateFrequency;
}

// Example: 145.0125 MHz with step code 1 is 14501250. At 160 steps per MHz, 145 * 160 + 1250 / 625
// gives 23202, stored as 01 6A 44.
void encodeFrequency(TenHz frequency, int stepCode, std::uint8_t out[3]) {
  // Filled first, so both early returns leave the "not set" mark.
  out[0] = out[1] = out[2] = 0xFF;
  if (frequency <= 0) return;
  // Whole megahertz and the five decimals separately: the grid restarts at every MHz.
  const TenHz step = referenceStep(stepCode);
  const TenHz mhz = frequency / kTenHzPerMHz;
  const TenHz fraction = frequency % kTenHzPerMHz;
  const TenHz count = mhz * (kTenHzPerMHz / step) + fraction / step;
  if (count > static_cast<TenHz>(kMaxCount)) return;
  const auto n = static_cast<std::uint32_t>(count);
  out[0] = static_cast<std::uint8_t>(n >> 14);
  out[1] = static_cast<std::uint8_t>((n >> 6) & 0xFF);
  // Bits 0 and 7 stay clear, so even the largest count gives FF FF 7E and cannot be mistaken for
  // "not set".
  out[2] = static_cast<std::uint8_t>((n & 0x3F) << 1);
}

TenHz decodeFrequency(const std::uint8_t in[3], int stepCode) {
  const std::uint32_t n = (static_cast<std::uint32_t>(in[2] & 0x7E) >> 1) |
                          (static_cast<std::uint32_t>(in[1]) << 6) |
                          (static_cast<std::uint32_t>(in[0]) << 14);
  return static_cast<TenHz>(n) * referenceStep(stepCode);
}

bool isNotSet(const std::uint8_t bytes[3]) {
  return bytes[0] == 0xFF && bytes[1] == 0xFF && bytes[2] == 0xFF;
}

// The code is stored plus one to keep 0 free for "no tone": DCS index 0 gives 01 and CTCSS index 0
// gives 81.
std::uint8_t encodeTone(int type, int code) {
  switch (type) {
    case 1:
      return static_cast<std::uint8_t>(code + 1);
    case 2:
      return static_cast<std::uint8_t>((code + 1) | 0x80);
    default:
      return 0x00;
  }
}

Tone decodeTone(std::uint8_t b) {
  if (b == 0x00 || b == 0x80) return Tone{0, 0};
  return Tone{(b & 0x80) ? 2 : 1, (b & 0x7F) - 1};
}

// Bytes 0 to 10 hold two codes each, high half first; bytes 11 to 13 hold one bit per character,
// set for a space; byte 15 holds the length. Over an FF fill, "1 2" gives 1F 2F, bitmap byte FA
// and length 3.
void encodeDtmfRecord(const char* text, std::uint8_t record[kDtmfRecordSize]) {
  int previous = 0;
  int lastNonSpace = -1;
  for (int i = 0; i < kDtmfMaxLength && text[i] != '\0'; ++i) {
    const bool space = text[i] == ' ';
    int code = space ? kSpaceCode : dtmfCode(text[i]);
    // A character without a code repeats the one before it, or 0 at the start.
    if (code < 0) code = previous;
    previous = code;
    setHalfByte(record[i / 2], i % 2 == 0, code);
    std::uint8_t& map = record[11 + i / 8];
    const auto bit = static_cast<std::uint8_t>(1u << (i % 8));
    map = space ? static_cast<std::uint8_t>(map | bit) : static_cast<std::uint8_t>(map & ~bit);
    if (!space) lastNonSpace = i;
  }
  // Trailing spaces are not counted. An empty or all-space text leaves the length byte alone, and
  // an FF there decodes as empty.
  if (lastNonSpace >= 0) record[15] = static_cast<std::uint8_t>(lastNonSpace + 1);
}

void decodeDtmfRecord(const std::uint8_t record[kDtmfRecordSize], char out[kDtmfTextSize]) {
  std::memset(out, 0, kDtmfTextSize);
  if (record[15] == 0xFF) return;
  const int length = record[15] < kDtmfMaxLength ? record[15] : kDtmfMaxLength;
  for (int i = 0; i < length; ++i) {
    const int code = halfByte(record[i / 2], i % 2 == 0);
    const bool blank = (record[11 + i / 8] >> (i % 8)) & 1;
    out[i] = (code == kSpaceCode && blank) ? ' ' : kDtmfCodes[code];
  }
}

int encodeOtakCode(const char* text, std::uint8_t out[kOtakCodeLength]) {
  int previous = 0;
  int i = 0;
  for (; i < kOtakCodeLength && text[i] != '\0'; ++i) {
    const int code = dtmfCode(text[i]);
    // An unknown character repeats the previous code, so the positions of later characters do not
    // shift.
    if (code >= 0) previous = code;
    out[i] = static_cast<std::uint8_t>(previous);
  }
  return i;
}

void decodeOtakCode(const std::uint8_t in[kOtakCodeLength], char out[kOtakCodeSize]) {
  std::memset(out, 0, kOtakCodeSize);
  // Stopping at the first byte above 15 also keeps the index inside kDtmfCodes.
  for (int i = 0; i < kOtakCodeLength && in[i] <= 15; ++i) out[i] = kDtmfCodes[in[i]];
}

std::uint8_t digitValue(const char text[kDigitsTextSize], int i) {
  // Looks for an earlier NUL so that leftover characters behind it are not taken for digits.
  for (int k = 0; k < i; ++k) {
    if (text[k] == '\0') return static_cast<std::uint8_t>('\0' - '0');
  }
  return static_cast<std::uint8_t>(text[i] - '0');
}

void encodeDigits(const char text[kDigitsTextSize], std::uint8_t out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = digitValue(text, i);
}

void decodeDigitsPadded(const std::uint8_t in[3], char out[kDigitsTextSize]) {
  for (int i = 0; i < 3; ++i) out[i] = in[i] <= 9 ? static_cast<char>('0' + in[i]) : '0';
  out[3] = '\0';
}

void decodeDigitsShort(const std::uint8_t in[3], char out[kDigitsTextSize]) {
  std::memset(out, 0, kDigitsTextSize);
  for (int i = 0; i < 3 && in[i] <= 9; ++i) out[i] = static_cast<char>('0' + in[i]);
}

// Whole units of 10 ms: 125 is stored as 12 and comes back as 120. One byte reaches 2550 ms.
std::uint8_t encodeFirstToneDelay(std::int32_t ms) { return static_cast<std::uint8_t>(ms / 10); }
std::int32_t decodeFirstToneDelay(std::uint8_t b) { return b * 10; }
std::uint8_t encodeDtmfHoldTime(std::int32_t ms) {
  // Units of 500 ms in four bits, so 1250 gives 2, read back as 1000, and 15 stands for 7500.
  return static_cast<std::uint8_t>((ms / 500) & 0x0F);
}
std::int32_t decodeDtmfHoldTime(std::uint8_t halfByte) { return (halfByte & 0x0F) * 500; }

int firstUsedChannel(const SystemData& systemData) {
  for (int i = 0; i < kChannelCount; ++i) {
    if (frequencyFromText(systemData.channel[i].rxFrequency) != 0) return i;
  }
  return 0;
}

}  // namespace tessaly
