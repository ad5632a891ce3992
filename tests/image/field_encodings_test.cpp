#include "image/field_encodings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/value_lists.h"

namespace tessaly {
namespace {

// Makes byte mismatches readable in a failure message. buf holds a space, two digits and the NUL;
// the first byte goes without the space.
std::string hex(const std::uint8_t* b, int n) {
  std::string s;
  char buf[4];
  for (int i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", b[i]);
    s += buf;
  }
  return s;
}

// Turns a refusal into a text no frequency can equal, so one EXPECT_EQ covers both outcomes.
std::string frequencyText(TenHz f) {
  char text[kFrequencyTextSize] = {};
  if (!frequencyToText(f, text)) return "(does not fit)";
  return text;
}

// What a value no text can hold saturates to.
constexpr TenHz kBeyondAnyText = TenHz{1000000000} * kTenHzPerMHz;

// Five decimals fill the 10 Hz unit and a sixth rounds: 145.123456 is 14512345.6 units and gives
// 14512346, while 145.123454 gives 14512345. Text after the number is ignored, so "1e" reads as 1
// MHz. Negative or unreadable text gives 0, and a number too large saturates.
TEST(FrequencyText, ReadsLikeADecimalConversionInWhole10HzUnits) {
  struct Case {
    const char* text;
    TenHz expected;
  } cases[] = {
      {"145.12500", 14512500},
      {"000.00000", 0},
      {"519.99500", 51999500},
      {"145.1", 14510000},
      {"  145.00625", 14500625},
      {"+100", 10000000},
      {"145.123456", 14512346},
      {"145.123454", 14512345},
      {"145.12500MHz", 14512500},
      {".5", 50000},
      {"", 0},
      {"abc", 0},
      {"-145.12500", 0},
      {".", 0},
      {"999.99999", 99999999},
      // A hand-edited file may hold any decimal form, exponents included.
      {"1e2", 10000000},
      {"1.5E2", 15000000},
      {"146.52", 14652000},
      {"14652e-2", 14652000},
      {"1e", 100000},
      {"1e400", kBeyondAnyText},
      {"1e-400", 0},
      {"0x10", 0},
      {"inf", 0},
      {"nan", 0},
      {"+-1", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frequencyFromText(c.text, std::strlen(c.text) + 1), c.expected) << c.text;
  }
  // An unterminated field is read no further than its size.
  const char field[kFrequencyTextSize] = {'1', '4', '5', '.', '1', '2', '5', '0', '0', '7'};
  EXPECT_EQ(frequencyFromText(field), 14512501);  // the sixth decimal rounds
}

// A decimal comma in the user's locale (the toolkit takes the user's locale) does not change
// how a file's point reads. The locale is compiled into a scratch folder, as few machines have
// one installed; only its numbers are wanted, and a locale of nothing but those is made in
// milliseconds, where the whole German one takes seconds.
TEST(FrequencyText, ReadsThePointWhateverTheLocale) {
  char dir[] = "/tmp/zq481-locale-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string source = std::string(dir) + "/numbers";
  std::ofstream(source) << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\n"
                           "grouping 3;3\nEND LC_NUMERIC\n";
  // It warns of the categories left out (status 1), and a name with a character set would want
  // one; setlocale below tells whether it was made.
  const std::string make = "localedef -i " + source + " " + dir + "/de_DE >/dev/null 2>&1";
  const bool made = std::system(make.c_str()) != -1;
  const std::string was = std::setlocale(LC_NUMERIC, nullptr);
  setenv("LOCPATH", dir, 1);
  const bool comma = made && std::setlocale(LC_NUMERIC, "de_DE") != nullptr &&
                     std::string(std::localeconv()->decimal_point) == ",";
  if (comma) {
    EXPECT_NE(std::strtod("146.52", nullptr), 146.52);  // the trap itself
    EXPECT_EQ(frequencyFromText("146.52", 7), 14652000);
    EXPECT_EQ(frequencyFromText("1.5e2", 6), 15000000);
  }
  std::setlocale(LC_NUMERIC, was.c_str());
  unsetenv("LOCPATH");
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  if (!comma) GTEST_SKIP() << "localedef could not make a locale with a decimal comma";
}

// Three digits, the point and five decimals make nine characters. 99999999 is the largest value
// that fits; one more is 1000 MHz and needs a fourth digit.
TEST(FrequencyText, WritesNineCharactersOrRefuses) {
  EXPECT_EQ(frequencyText(14512500), "145.12500");
  EXPECT_EQ(frequencyText(0), "000.00000");
  EXPECT_EQ(frequencyText(5505000), "055.05000");
  EXPECT_EQ(frequencyText(99999999), "999.99999");
  EXPECT_EQ(frequencyText(100000000), "(does not fit)");
  EXPECT_EQ(frequencyText(-1), "(does not fit)");
}

// The worked examples, each both ways.
TEST(FieldEncodings, FrequencyExamples) {
  struct Case {
    const char* edited;
    int step;
    int rfIf;  // -1: a transmit frequency
    std::uint8_t bytes[3];
  } cases[] = {
      {"145.12500", 0, 1, {0x02, 0x51, 0x7E}},
      {"145.00625", 1, 1, {0x01, 0xDA, 0x72}},
      {"440.01250", 3, 0, {0x03, 0xDB, 0x54}},
      {"145.00000", 0, -1, {0x01, 0xC5, 0x10}},
  };
  for (const Case& c : cases) {
    const TenHz f = frequencyFromText(c.edited, kFrequencyTextSize);
    // A transmit frequency is stored as it is; just the receive side passes through the IF shift.
    const TenHz stored = c.rfIf < 0 ? f : receiveToImage(f, c.rfIf);
    std::uint8_t out[3];
    encodeFrequency(stored, c.step, out);
    EXPECT_EQ(hex(out, 3), hex(c.bytes, 3)) << c.edited;
    // Decodes the expected bytes, not out, so a wrong encoder cannot hide a wrong decoder.
    const TenHz back = decodeFrequency(c.bytes, c.step);
    EXPECT_EQ(frequencyText(c.rfIf < 0 ? back : receiveFromImage(back, c.rfIf)), c.edited);
  }

  std::uint8_t out[3];
  // 14500300 / 500 is 29000.6; the fraction is dropped, which leaves the same bytes as 145.00000
  // in the table above.
  encodeFrequency(14500300, 0, out);  // 300 x 10 Hz is below one 5 kHz step
  EXPECT_EQ(hex(out, 3), "01 C5 10");
  for (int step = 0; step < 4; ++step) {
    encodeFrequency(0, step, out);
    EXPECT_EQ(hex(out, 3), "FF FF FF");
  }
}

TEST(FieldEncodings, FrequenciesNoTextCanHoldAreNotSet) {
  std::uint8_t out[3];
  // The lower side subtracts 44.95 MHz, so 10 MHz becomes -34.95 MHz. A negative value is stored
  // as not set.
  encodeFrequency(-3495000, 0, out);  // 10 MHz on the lower side
  EXPECT_EQ(hex(out, 3), "FF FF FF");
  encodeFrequency(TenHz{0x400000} * 500, 0, out);  // beyond 22 bits
  EXPECT_EQ(hex(out, 3), "FF FF FF");
  // The largest 22-bit count still encodes, and its bytes stay distinct from the FF FF FF of a
  // frequency that is not set.
  encodeFrequency(TenHz{0x3FFFFF} * 500, 0, out);
  EXPECT_EQ(hex(out, 3), "FF FF 7E");
}

// Every frequency the editor accepts, on every step grid and both sides of the IF.
TEST(FieldEncodings, EveryEditableFrequencyComesBackUnchanged) {
  const TenHz low = 100 * kTenHzPerMHz, high = 51999500;
  for (int step = 0; step < kChannelStepCount; ++step) {
    const TenHz unit = kChannelStep10Hz[step];
    int failures = 0;
    // Starts at the first multiple of the step at or above low and stays on the grid. With a 1250
    // unit the last value is 41599 x 1250 = 51998750, just under high. The failure limit keeps a
    // broken encoding from flooding the log.
    for (TenHz f = (low + unit - 1) / unit * unit; f <= high && failures < 5; f += unit) {
      char text[kFrequencyTextSize];
      ASSERT_TRUE(frequencyToText(f, text));
      const TenHz edited = frequencyFromText(text);
      // -1 stands for a transmit frequency; 0 and 1 are the two sides of the IF.
      for (int rfIf = -1; rfIf <= 1; ++rfIf) {
        std::uint8_t bytes[3];
        encodeFrequency(rfIf < 0 ? edited : receiveToImage(edited, rfIf), step, bytes);
        const TenHz d = decodeFrequency(bytes, step);
        char back[kFrequencyTextSize];
        ASSERT_TRUE(frequencyToText(rfIf < 0 ? d : receiveFromImage(d, rfIf), back));
        if (std::strcmp(text, back) != 0) {
          ADD_FAILURE() << text << " step " << step << " rfIf " << rfIf << " came back " << back;
          ++failures;
        }
      }
    }
  }
}

// Byte 0 means no tone, so codes are stored one higher: type 1 code 103 gives 104, or 0x68. Type 2
// also sets the top bit: code 49 gives 0x80 + 50 = 0xB2.
TEST(FieldEncodings, Tones) {
  struct Case {
    int type, code;
    std::uint8_t byte;
  } cases[] = {
      {0, 0, 0x00}, {1, 0, 0x01}, {1, 103, 0x68}, {2, 0, 0x81}, {2, 8, 0x89}, {2, 49, 0xB2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encodeTone(c.type, c.code), c.byte) << c.type << "/" << c.code;
    const Tone t = decodeTone(c.byte);
    EXPECT_EQ(t.type, c.type);
    EXPECT_EQ(t.code, c.code);
  }
  // From a radio: codes beyond the lists pass through, a CTCSS byte without a code is no tone.
  EXPECT_EQ(decodeTone(0x7F).type, 1);
  EXPECT_EQ(decodeTone(0x7F).code, 126);
  // The decoder does not check its result against the lists, so a caller has to expect a code that
  // is in none of them.
  EXPECT_FALSE(dcsCodeList.contains(decodeTone(0x7F).code));
  EXPECT_EQ(decodeTone(0xFF).code, 126);
  EXPECT_EQ(decodeTone(0x80).type, 0);
  EXPECT_EQ(decodeTone(0x80).code, 0);
}

struct DtmfRecord {
  std::uint8_t bytes[kDtmfRecordSize];
  // Starting from FF makes the bytes an encoder leaves alone show up as FF in the comparisons.
  DtmfRecord() { std::memset(bytes, 0xFF, sizeof bytes); }
  std::string decoded() const {
    char out[kDtmfTextSize];
    // The filler exposes a missing terminator, which a zeroed buffer would hide.
    std::memset(out, 'x', sizeof out);
    decodeDtmfRecord(bytes, out);
    EXPECT_EQ(out[kDtmfTextSize - 1], '\0');
    return out;
  }
};

TEST(FieldEncodings, DtmfRecords) {
  DtmfRecord r;
  // The last byte carries the length, here 4. It is needed because '#' and the space both show as
  // F among the packed digits.
  encodeDtmfRecord("12 #", r.bytes);
  EXPECT_EQ(hex(r.bytes, 16), "12 FF FF FF FF FF FF FF FF FF FF F4 FF FF FF 04");
  EXPECT_EQ(r.decoded(), "12 #");

  DtmfRecord spaces;
  // With trailing spaces dropped nothing is left, so the length byte stays FF and the record reads
  // as empty.
  encodeDtmfRecord("   ", spaces.bytes);
  EXPECT_EQ(spaces.bytes[15], 0xFF);
  EXPECT_EQ(spaces.decoded(), "");

  DtmfRecord empty;
  encodeDtmfRecord("", empty.bytes);
  EXPECT_EQ(hex(empty.bytes, 16), hex(DtmfRecord().bytes, 16));

  DtmfRecord full;  // 21 characters, trailing spaces dropped, inner ones kept
  encodeDtmfRecord(" 0123456789ABCD*# 1  ", full.bytes);
  EXPECT_EQ(full.bytes[15], 19);
  EXPECT_EQ(full.decoded(), " 0123456789ABCD*# 1");

  // Nothing comes before the x, so it becomes 0; the y repeats the 5. That makes "055".
  DtmfRecord odd;  // characters outside the set repeat the code before them
  encodeDtmfRecord("x5y", odd.bytes);
  EXPECT_EQ(odd.decoded(), "055");
}

TEST(FieldEncodings, DtmfRecordFromARadioStopsAtTheFieldsCapacity) {
  DtmfRecord r;
  // Eleven bytes hold 22 digits at two to a byte, and the length byte claims 254. The decoder has
  // to cut at the field's capacity or it would write past the text buffer.
  std::memset(r.bytes, 0x00, 11);
  r.bytes[15] = 0xFE;
  EXPECT_EQ(r.decoded(), std::string(kDtmfMaxLength, '0'));
  r.bytes[15] = 0;
  EXPECT_EQ(r.decoded(), "");
}

TEST(FieldEncodings, OtakCode) {
  std::uint8_t out[kOtakCodeLength];
  std::memset(out, 0xFF, sizeof out);
  // Each character takes a byte of its own, and the return value is the number of bytes written.
  EXPECT_EQ(encodeOtakCode("1234ABCD", out), 8);
  EXPECT_EQ(hex(out, 8), "01 02 03 04 0A 0B 0C 0D");
  char text[kOtakCodeSize];
  decodeOtakCode(out, text);
  EXPECT_STREQ(text, "1234ABCD");

  // FF ends the code, so the values after it are ignored.
  const std::uint8_t stored[kOtakCodeLength] = {0x01, 0x02, 0xFF, 0x03, 0x04, 0x05, 0x06, 0x07};
  decodeOtakCode(stored, text);
  EXPECT_STREQ(text, "12");

  std::memset(out, 0xFF, sizeof out);
  EXPECT_EQ(encodeOtakCode("#1 2", out), 4);  // a space repeats the code before it
  EXPECT_EQ(hex(out, 5), "0F 01 01 02 FF");
  EXPECT_EQ(encodeOtakCode("", out), 0);
}

TEST(FieldEncodings, DigitFields) {
  std::uint8_t out[3];
  // A missing digit is written as D0. The short decoder stops at the first byte that is not a
  // digit, which brings back "12", and gives an empty text for three 0B bytes.
  const char answerback[kDigitsTextSize] = "12";
  encodeDigits(answerback, out);
  EXPECT_EQ(hex(out, 3), "01 02 D0");
  char text[kDigitsTextSize];
  decodeDigitsShort(out, text);
  EXPECT_STREQ(text, "12");
  const std::uint8_t unset[3] = {0x0B, 0x0B, 0x0B};
  decodeDigitsShort(unset, text);
  EXPECT_STREQ(text, "");

  // The padded decoder fills up with zeros instead, so its text keeps three digits.
  const std::uint8_t paging[3] = {0x07, 0x0A, 0xFF};
  decodeDigitsPadded(paging, text);
  EXPECT_STREQ(text, "700");

  // The 7 behind the NUL is left over from an older text; the encoder has to stop at the NUL.
  const char garbageAfterEnd[kDigitsTextSize] = {'1', '\0', '7', '\0'};
  encodeDigits(garbageAfterEnd, out);
  EXPECT_EQ(hex(out, 3), "01 D0 D0");
}

// The first tone delay is stored in tens (250 / 10 = 25) and the hold time in five hundreds (1000
// / 500 = 2).
TEST(FieldEncodings, Times) {
  EXPECT_EQ(encodeFirstToneDelay(250), 25);
  EXPECT_EQ(decodeFirstToneDelay(25), 250);
  EXPECT_EQ(encodeDtmfHoldTime(1000), 2);
  EXPECT_EQ(decodeDtmfHoldTime(2), 1000);
  EXPECT_EQ(encodeDtmfHoldTime(5000), 10);
}

}  // namespace
}  // namespace tessaly
