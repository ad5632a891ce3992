/*
 * Feeds edited data files to the reader and checks the result code and what was stored up to the
 * point of failure. Each table case takes the text of a reset or full object, edits its lines,
 * joins them again and reads them into an object with recognisable old values. The last test goes
 * through a real file to place a line end across a chunk border.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "data_fixtures.h"
#include "data/kve_data.h"

namespace tessaly {
namespace {

using Lines = std::vector<std::string>;

// Line numbers of a current file, counted from 1.
constexpr int kAnswerbackLine = 6;
constexpr int kOtakCodeLine = 10;
constexpr int kOtakLine = 21;
constexpr int kLastLine = 726;
int sectionLine(int channel, int line) { return 26 + 7 * channel + line - 1; }

// n counts from 1 and must lie within the list; there is no bounds check.
std::string& at(Lines& l, int n) { return l[static_cast<std::size_t>(n - 1)]; }

// The object a file is read into: distinct from both fixtures so that untouched fields show.
TKVEData before() {
  TKVEData d;
  d.modelVersion = "previous";
  d.directory = "previous";
  // The OTAK values are set so that a reader which merely skipped them in an older file would
  // leave them visible.
  std::strcpy(d.commonData.otakCode, "11112222");
  d.commonData.otak = 1;
  for (ChannelData& c : d.systemData.channel) std::strcpy(c.rxFrequency, "999.99999");
  return d;
}

// What reading the full fixture from text should leave: modelVersion keeps its old value and
// trunking is off in every channel.
TKVEData fullAsRead() {
  TKVEData d = test::fullData();
  d.modelVersion = "previous";
  for (ChannelData& c : d.systemData.channel) c.trunking = 0;
  return d;
}

void toOlderFile(Lines& l) {
  at(l, kLastLine) = kOldModelVersion;
  l.erase(l.begin() + (kOtakLine - 1));
  l.erase(l.begin() + (kOtakCodeLine - 1));
  at(l, 1) = kOldModelVersion;
}

// One edit of a file and its expected outcome. check may be null when the result code is all that
// matters.
struct ReadCase {
  const char* name;
  bool fromFull;  // else from a reset object
  std::function<void(Lines&)> edit;
  const char* lineEnd;
  int result;  // expected resultCode; 99: -5 or -3
  std::function<void(const TKVEData&)> check;
};

// Compares channels from up to but not including to, byte for byte.
void expectChannels(const TKVEData& got, const TKVEData& want, int from, int to) {
  for (int k = from; k < to; ++k)
    EXPECT_EQ(
        std::memcmp(&got.systemData.channel[k], &want.systemData.channel[k], sizeof(ChannelData)),
        0)
        << "channel " << k;
}

const ReadCase kCases[] = {
    {"current file, LF only, trunking forced off", true, [](Lines&) {}, "\n", 0,
     [](const TKVEData& d) { EXPECT_EQ(test::compareData(fullAsRead(), d), ""); }},
    {"older file lacks OTAK code and OTAK", true, toOlderFile, "\r\n", 0,
     [](const TKVEData& d) {
       // Both values must be cleared, not left at the "11112222" and 1 that before() put there.
       TKVEData want = fullAsRead();
       std::memset(want.commonData.otakCode, 0, sizeof want.commonData.otakCode);
       want.commonData.otak = 0;
       EXPECT_EQ(test::compareData(want, d), "");
     }},
    {"SV prefix with trailing characters", true, [](Lines& l) { at(l, 1) += " rev.B"; }, "\r\n", 0,
     [](const TKVEData& d) { EXPECT_EQ(test::compareData(fullAsRead(), d), ""); }},
    {"first line of another model", false, [](Lines& l) { at(l, 1) = "ZQ482SV1.00"; }, "\r\n",
     kveWrongModel, [](const TKVEData& d) { EXPECT_EQ(test::compareData(before(), d), ""); }},
    {"empty file", false, [](Lines& l) { l.clear(); }, "", kveUnreadable, nullptr},
    {"first SV, last older", true, [](Lines& l) { at(l, kLastLine) = kOldModelVersion; }, "\r\n", 0,
     nullptr},
    {"first older, last SV", true,
     [](Lines& l) {
       toOlderFile(l);
       // back() rather than kLastLine, because two lines are gone by now.
       l.back() = kModelVersion;
     },
     "\r\n", 0, nullptr},
    {"last line of another model", false, [](Lines& l) { at(l, kLastLine) = "ZQ48"; }, "\r\n",
     kveDamaged, nullptr},
    {"last line missing", false, [](Lines& l) { l.pop_back(); }, "\r\n", kveUnreadable, nullptr},
    {"truncated inside channel 50", true,
     [](Lines& l) { l.resize(static_cast<std::size_t>(sectionLine(50, 4))); }, "\r\n",
     kveUnreadable,
     [](const TKVEData& d) {
       // The file keeps 26 + 350 + 3 = 379 lines, so channel 50 has four of its seven. It may be
       // partly filled and is left out of both ranges.
       expectChannels(d, fullAsRead(), 0, 50);
       expectChannels(d, before(), 51, kChannelCount);
     }},
    {"section of channel 5 missing", true,
     [](Lines& l) {
       l.erase(l.begin() + (sectionLine(5, 1) - 1), l.begin() + (sectionLine(6, 1) - 1));
     },
     "\r\n", 99,
     [](const TKVEData& d) {
       expectChannels(d, fullAsRead(), 0, 5);
       expectChannels(d, before(), 5, kChannelCount);
     }},
    {"text line longer than its field", false, [](Lines& l) { at(l, kAnswerbackLine) = "12345"; },
     "\r\n", 0,
     [](const TKVEData& d) {
       EXPECT_STREQ(d.commonData.answerbackCode, "123");
       EXPECT_EQ(+d.commonData.firstToneDelay, 45);  // the rest of the line is the next field
       // The surplus "45" has taken the place of the first delay, so the 250 meant for that field
       // moves on to this one.
       EXPECT_EQ(+d.commonData.dtmfHoldTime, 250);
       EXPECT_STREQ(d.commonData.aniAccessCode, "");
     }},
    {"empty directory line", false, [](Lines&) {}, "\r\n", 0,
     [](const TKVEData& d) {
       EXPECT_EQ(d.directory, "");
       EXPECT_EQ(d.modelVersion, "previous");
       TKVEData want;
       want.modelVersion = "previous";
       EXPECT_EQ(test::compareData(want, d), "");
     }},
    {"letters where a number belongs", true, [](Lines& l) { at(l, 4) = "0 0 x 1 1 1 0"; }, "\r\n",
     kveUnreadable,
     [](const TKVEData& d) {
       // The second flag was stored before the "x" stopped the reading at the third.
       EXPECT_EQ(+d.commonData.keyBeep, 0);
       EXPECT_EQ(+d.commonData.powerOnBeep, 1);         // left as it was
       EXPECT_STREQ(d.commonData.pagingIdCode, "000");  // nothing read after the failure
       expectChannels(d, before(), 0, kChannelCount);
     }},
    {"number beyond its field's range", false, [](Lines& l) { at(l, 4) = "70000 1 1 0 0 0 1"; },
     "\r\n", kveUnreadable, nullptr},
    {"leading zeros and signs", false,
     [](Lines& l) {
       at(l, 3) = "  +03";
       // The numbers are decimal despite the leading zero: 0250 is 250, not the octal 168.
       at(l, 7) = "0250 +01000";
     },
     "\r\n", 0,
     [](const TKVEData& d) {
       EXPECT_EQ(d.comPort, 3);
       EXPECT_EQ(+d.commonData.firstToneDelay, 250);
       EXPECT_EQ(+d.commonData.dtmfHoldTime, 1000);
     }},
    // The port line names COM1..COM4; any other number would be shown as "COM-32767".
    {"port number below COM1", false, [](Lines& l) { at(l, 3) = "-1"; }, "\r\n", kveDamaged,
     nullptr},
    {"port number beyond COM4", false, [](Lines& l) { at(l, 3) = "4"; }, "\r\n", kveDamaged,
     nullptr},
    {"port number at the type's bottom", false, [](Lines& l) { at(l, 3) = "-32768"; }, "\r\n",
     kveDamaged, nullptr},
    {"frequency word longer than its field", true,
     [](Lines& l) { at(l, sectionLine(3, 2)) = "136.0375000 1"; }, "\r\n", kveDamaged,
     [](const TKVEData& d) {
       // The word is refused as a whole rather than cut, and the step behind it is not read
       // either.
       EXPECT_STREQ(d.systemData.channel[3].rxFrequency, "999.99999");
       EXPECT_EQ(+d.systemData.channel[3].rxChannelStep, 0);
     }},
    {"code squelch word longer than its field", true,
     [](Lines& l) { at(l, sectionLine(0, 5)) = "1000"; }, "\r\n", kveDamaged,
     [](const TKVEData& d) { EXPECT_STREQ(d.systemData.channel[0].codeSquelchNo, "000"); }},
    {"cloning frequency holding a NUL", false,
     [](Lines& l) { at(l, 22) = std::string("14\0.12500 0", 11); }, "\r\n", kveDamaged, nullptr},
};

TEST(DataFileRead, FixturesFollowTheReaderRules) {
  const std::string resetText = TKVEData().toText();
  const std::string fullText = test::fullData().toText();
  for (const ReadCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Lines lines = test::splitLines(c.fromFull ? fullText : resetText);
    c.edit(lines);
    // Without the final NUL, so that a cut-off file ends where its last line ends.
    std::string text = test::joinLines(lines, c.lineEnd);
    // Removes the NUL that joinLines added. For the empty file nothing remains.
    text.pop_back();
    TKVEData d = before();
    const int ok = d.readFromText(text);
    if (c.result == 99)
      EXPECT_TRUE(d.resultCode == kveDamaged || d.resultCode == kveUnreadable) << d.resultCode;
    else
      EXPECT_EQ(d.resultCode, c.result);
    // The return value and the result code must agree in every case.
    EXPECT_EQ(ok, d.resultCode == 0 ? 1 : 0);
    // Reading from text leaves modelVersion alone, whether it succeeds or fails.
    EXPECT_EQ(d.modelVersion, "previous");
    if (c.check) c.check(d);
  }
}

// The file reader fetches the file in chunks; a CR LF split between two chunks is one line end.
TEST(DataFileRead, LineEndSplitAcrossReadChunks) {
  Lines lines = test::splitLines(test::fullData().toText());
  std::size_t before4 = 0;
  for (int n = 1; n < 4; ++n) before4 += at(lines, n).size() + 2;
  // Pad line 4 so that the CR ending line 6 is the last byte of the first 64 KiB.
  const std::size_t crAt = 64 * 1024 - 1;
  const std::size_t used = before4 + at(lines, 4).size() + 2 + at(lines, 5).size() + 2 +
                           at(lines, kAnswerbackLine).size();
  at(lines, 4) += std::string(crAt - used, ' ');
  const std::string text = test::joinLines(lines);
  // Proves the padding sum first; otherwise the test could pass without a split line end.
  ASSERT_EQ(text.substr(crAt, 2), "\r\n");

  test::ScratchDir dir;
  test::writeBytes(dir.file("PADDED.DAT"), text);
  TKVEData d;
  ASSERT_EQ(d.read(dir.file("PADDED.DAT")), 1) << d.resultCode;
  TKVEData want = fullAsRead();
  // Unlike readFromText, reading a file does set modelVersion.
  want.modelVersion = kModelVersion;
  EXPECT_EQ(test::compareData(want, d), "");
}

}  // namespace
}  // namespace tessaly
