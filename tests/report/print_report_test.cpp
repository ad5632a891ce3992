/*
 * Builds configuration records in memory, prints them through printReport into a string stream and
 * compares the text byte for byte with committed golden files. The fill helpers set the record up,
 * report() turns it into text and expectGolden() judges that text, so a layout change shows up as
 * a golden difference. The remaining tests need no golden file: they check that a bad channel
 * range writes nothing, and that a stream failing partway stops the run. Every test starts from
 * its own TKVEData, so the order of the tests does not matter.
 */
#include "report/print_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>

#include "data/kve_data.h"
#include "data/value_lists.h"

namespace tessaly {
namespace {

// The array reference lets N be deduced, so the bound is the field's own size. Text that is too
// long is cut to N - 1 characters and the field is terminated in every case.
template <std::size_t N>
void put(char (&field)[N], const char* s) {
  std::snprintf(field, N, "%s", s);
}

std::string goldenPath(const std::string& name) {
  return std::string(TESSALY_SOURCE_DIR) + "/tests/report/golden/" + name;
}

// Compares with the committed file; TESSALY_UPDATE_GOLDEN=1 rewrites it instead (check the new
// file by hand before committing it).
void expectGolden(const std::string& name, const std::string& actual) {
  const std::string path = goldenPath(name);
  // Only a value starting with '1' rewrites; unset, empty or "0" compares. After a rewrite the
  // function returns without comparing, so such a run says nothing about whether the report is
  // right.
  if (const char* update = std::getenv("TESSALY_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  // ASSERT_TRUE needs a function returning void, and it leaves only this function: the calling
  // test goes on.
  ASSERT_TRUE(in) << "missing golden file " << path;
  const std::string expected((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (expected == actual) return;
  // When one text is a prefix of the other, the loop stops at the shorter size, and that size
  // becomes the offset reported.
  std::size_t offset = 0;
  while (offset < expected.size() && offset < actual.size() && expected[offset] == actual[offset])
    ++offset;
  // Gives the whole line around a byte. The search starts one byte earlier so that a difference on
  // a newline shows the line it ends: for "abc\ndef" and offset 3 it finds no earlier newline and
  // returns "abc". An offset at the end of the text is valid too.
  const auto lineOf = [](const std::string& s, std::size_t at) {
    const std::size_t begin = s.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
    return s.substr(from, s.find('\n', from) - from);
  };
  const auto lineNumber = 1 + std::count(expected.begin(), expected.begin() + offset, '\n');
  ADD_FAILURE() << name << ": first difference at byte " << offset << ", line " << lineNumber
                << "\n expected: \"" << lineOf(expected, offset) << "\"\n actual:   \""
                << lineOf(actual, offset) << "\"\n(sizes " << expected.size() << " and "
                << actual.size() << ")";
}

// EXPECT_EQ is used because ASSERT_EQ cannot stand in a function that returns a value. After a
// failed run the text written so far is still returned.
std::string report(const TKVEData& data, bool common, bool system, int first, int last) {
  std::ostringstream out;
  EXPECT_EQ(printReport(out, data, common, system, first, last), ReportResult::complete);
  return out.str();
}

void fillCommon(TKVEData& d) {
  CommonData& c = d.commonData;
  c.keyBeep = 0;
  c.muteOverRide = 1;
  c.batterySave = 1;
  c.dcsPolarity = 0;
  put(c.pagingIdCode, "123");
  put(c.answerbackCode, "45");
  c.firstToneDelay = 1500;
  c.dtmfHoldTime = 50;
  put(c.aniAccessCode, "123456789012345678901");
  put(c.aniDisconnectCode, "#*ABCD");
  put(c.otakCode, "98765432");
  const char* memories[kDtmfMemoryCount] = {"0123", "",  "*#", "D",    "111111111111111111111",
                                            "",     "5", "",   "ABCD", "9"};
  // The list must hold kDtmfMemoryCount entries: a missing one would be a null pointer handed to
  // "%s".
  for (int i = 0; i < kDtmfMemoryCount; ++i) put(c.dtmfMemory[i], memories[i]);
  c.otak = 2;
  put(c.cloningChannel.rxFrequency, "150.00000");
  c.cloningChannel.rxChannelStep = 3;
  put(c.cloningChannel.txFrequency, "155.50000");
  c.cloningChannel.txChannelStep = 1;
  c.cloningChannel.rfIf = 0;
  c.cloningChannel.channelSeparation = 0;
  c.cloningChannel.mpuClockShift = 1;
}

// Channels 2 to 7 differ in every field, between them using every entry of the short lists.
void fillChannels(TKVEData& d) {
  for (int n = 2; n <= 7; ++n) {
    ChannelData& ch = d.systemData.channel[n];
    // k runs from 0 to 5 and drives the cycles below. The receive and transmit fields are one step
    // apart, so a report that swapped them would differ from the golden file.
    const int k = n - 2;
    // Nine characters with five decimals: channel 2 gives 440.0 + 0.025, printed as "440.02500".
    std::snprintf(ch.rxFrequency, sizeof ch.rxFrequency, "%09.5f", 440.0 + 0.0125 * n);
    std::snprintf(ch.txFrequency, sizeof ch.txFrequency, "%09.5f", 445.0 + 0.0125 * n);
    ch.rxChannelStep = k % 4;
    ch.txChannelStep = (k + 1) % 4;
    ch.rfIf = k % 2;
    ch.channelSeparation = (k + 1) % 2;
    ch.rxToneType = k % 3;
    // A code goes only with a tone that is on. Receive codes lie in 10 to 15 and transmit codes in
    // 20 to 25, so neither can pass for the other.
    ch.rxToneCode = ch.rxToneType == kToneOff ? 0 : 10 + k;
    ch.txToneType = (k + 1) % 3;
    ch.txToneCode = ch.txToneType == kToneOff ? 0 : 20 + k;
    ch.busyLockout = k % 2;
    ch.toneLockout = k % 3;
    ch.aniTransmitSequence = k % 4;
    ch.selectiveCallType = k % 3;
    // Padded to three digits: channel 2 gets "002" and channel 7 gets "507".
    std::snprintf(ch.codeSquelchNo, sizeof ch.codeSquelchNo, "%03d", 100 * k + n);
    ch.trunking = (k + 1) % 2;
    ch.scanMemory = (k + 1) % 2;
    ch.priorityChannel = k % 2;
    OptionalFeatureData& of = ch.optionalFeature;
    of.mpuClockShift = k % 2;
    of.txHighPowerInhibit = (k + 1) % 2;
    of.txTimeoutTimer = k % 3;
    of.txInhibitTimer = 7 * k;
    of.talkAroundType = k % 2;
    of.txHoldTime = k % 4;
    of.scrambler = 1;  // never printed
    of.pagingAnswerback = k % 2;
  }
}

TEST(PrintReport, CommonDataOnlyIsOnePage) {
  TKVEData d;
  d.fileName = "/home/tech/RADIO.DAT";
  fillCommon(d);
  expectGolden("common_only.txt", report(d, true, false, 0, 0));
}

TEST(PrintReport, ReversedRangeIsPrintedAscendingOnThreePages) {
  TKVEData d;
  d.fileName = "RADIO.DAT";
  fillChannels(d);
  const std::string r = report(d, false, true, 7, 2);
  expectGolden("channels_7_to_2.txt", r);
  // The golden file fixes the content; this comparison shows that swapping the two ends changes
  // nothing.
  EXPECT_EQ(r, report(d, false, true, 2, 7));
}

TEST(PrintReport, CommonDataAndOneChannelAreTwoPages) {
  TKVEData d;
  // A long name makes the only line wider than the page.
  d.fileName = "/home/technician/radios/fleet-2024/station-north/ZQ481-depot-spare.DAT";
  fillCommon(d);
  fillChannels(d);
  expectGolden("common_and_channel_5.txt", report(d, true, true, 5, 5));
}

// The Print command test on the running program compares its output with this same golden file, so
// the values here and in its everyValueConfiguration() must change together.
TEST(PrintReport, EveryValueText) {
  TKVEData d;  // empty file name; factory Common Data: 250msec, Disable frequencies
  put(d.commonData.cloningChannel.rxFrequency, "145.00000");
  ChannelData& a = d.systemData.channel[0];
  put(a.rxFrequency, "145.00000");
  a.rxToneType = kToneDcs;
  a.rxToneCode = 5;  // 036
  a.txToneType = kToneCtcss;
  a.txToneCode = 49;  // 254.1Hz
  a.optionalFeature.txInhibitTimer = 60;
  a.optionalFeature.txTimeoutTimer = 2;
  a.optionalFeature.talkAroundType = 1;
  a.optionalFeature.txHoldTime = 3;
  a.toneLockout = 2;
  a.aniTransmitSequence = 3;
  a.selectiveCallType = 2;
  ChannelData& b = d.systemData.channel[1];  // not set up: Disable, Tone off
  b.rxChannelStep = 2;
  b.optionalFeature.txInhibitTimer = 1;
  expectGolden("every_value_text.txt", report(d, true, true, 0, 1));
}

TEST(PrintReport, DamagedValuesPrintAsQuestionMarkAndNumber) {
  TKVEData d;
  // The newline here and the form feed in dtmfMemory[3] would add a line or a page break if they
  // were copied to the output as they are.
  d.fileName = "bad\nname.DAT";
  CommonData& c = d.commonData;
  c.rotaryBeep = 2;
  c.keyBeep = -1;
  c.dcsPolarity = 7;
  c.otak = 3;
  c.firstToneDelay = -5;
  std::memset(c.pagingIdCode, '9', sizeof c.pagingIdCode);  // no terminating NUL
  put(c.dtmfMemory[3], "12\f3");
  // Many of the numbers here are one past the highest that the other tests use: step 4 after 0 to
  // 3, tone lockout 3 after 0 to 2, inhibit timer 61 after 60.
  c.cloningChannel.rxChannelStep = 4;
  c.cloningChannel.rfIf = 2;
  std::memset(c.cloningChannel.rxFrequency, '1', sizeof c.cloningChannel.rxFrequency);
  ChannelData& ch = d.systemData.channel[99];
  ch.rxChannelStep = -32768;
  ch.channelSeparation = 2;
  ch.rxToneType = kToneDcs;
  ch.rxToneCode = 104;
  ch.txToneType = 3;
  ch.txToneCode = 1;
  ch.toneLockout = 3;
  ch.aniTransmitSequence = 4;
  ch.selectiveCallType = 3;
  std::memset(ch.codeSquelchNo, '7', sizeof ch.codeSquelchNo);
  ch.optionalFeature.txTimeoutTimer = 3;
  ch.optionalFeature.txInhibitTimer = 61;
  ch.optionalFeature.talkAroundType = 2;
  ch.optionalFeature.txHoldTime = 4;
  ChannelData& disabledTone = d.systemData.channel[98];
  disabledTone.rxToneType = kToneOff;
  disabledTone.rxToneCode = 9;  // Disable shows "Tone off" whatever the code
  disabledTone.txToneType = kToneCtcss;
  disabledTone.txToneCode = 50;
  expectGolden("damaged_values.txt", report(d, true, true, 99, 98));
}

TEST(PrintReport, ChannelOutsideTheTableWritesNothing) {
  TKVEData d;
  // One end outside 0 to 99 is enough to refuse the job. Common Data is asked for as well, so the
  // empty output shows that the range is checked before anything is written.
  for (auto [first, last] : {std::pair{0, 100}, {-1, 5}, {100, 100}}) {
    std::ostringstream out;
    EXPECT_EQ(printReport(out, d, true, true, first, last), ReportResult::badRange);
    EXPECT_TRUE(out.str().empty());
  }
  std::ostringstream out;
  EXPECT_FALSE(printChannel(out, d, 100));
  EXPECT_TRUE(out.str().empty());
}

// Takes `limit` bytes, then fails every write and counts what it is still offered.
class FailingBuf : public std::streambuf {
 public:
  explicit FailingBuf(std::size_t limit) : limit_(limit) {}
  std::string taken;
  std::size_t offeredAfterFailure = 0;

 protected:
  // No put area is ever set, so each character arrives here singly and the limit is exact to the
  // byte.
  int_type overflow(int_type c) override {
    // An eof argument carries no character to store; not_eof() answers with a value that means
    // success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (taken.size() >= limit_) {
      ++offeredAfterFailure;
      return traits_type::eof();
    }
    taken.push_back(traits_type::to_char_type(c));
    return c;
  }

 private:
  std::size_t limit_;
};

TEST(PrintReport, AFailingStreamAbandonsTheRunAtOnce) {
  TKVEData d;
  fillCommon(d);
  fillChannels(d);
  const std::string full = report(d, true, true, 0, 99);
  // The limits cover a refusal of the very first byte, failures along the way, and the loss of the
  // last byte alone, which must still count as abandoned.
  for (std::size_t limit :
       {std::size_t{0}, std::size_t{1}, std::size_t{300}, std::size_t{5000}, full.size() - 1}) {
    SCOPED_TRACE(limit);
    FailingBuf buf(limit);
    std::ostream out(&buf);
    EXPECT_EQ(printReport(out, d, true, true, 0, 99), ReportResult::abandoned);
    EXPECT_EQ(buf.taken, full.substr(0, limit));
    EXPECT_LE(buf.offeredAfterFailure, 1u);  // not one byte more once the failure is seen
  }
}

}  // namespace
}  // namespace tessaly
