/*
 * Writes the report as text, page by page. printReport checks and orders the channel range, counts
 * the pages, then writes the Common Data page and the channels, two to a page. Each page part
 * makes its own LineWriter on the shared stream; a writer remembers a failure, and a new one on a
 * failed stream writes nothing, so one false result ends the report. The helpers above them turn
 * stored values into text and set it in columns.
 */
#include "report/print_report.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "data/value_lists.h"

namespace tessaly {
namespace {

constexpr const char kModelName[] = "ZQ481V/U";
constexpr int kLeftIndent = 5;
constexpr int kLeftLabelWidth = 25;
constexpr int kLeftValueWidth = 16;
// The 1 is the colon. The right-hand part of a row starts after these 47 characters, unless a
// label or value is longer than its column.
constexpr int kLeftRowWidth = kLeftIndent + kLeftLabelWidth + 1 + kLeftValueWidth;  // 47
constexpr int kChannelRightLabelWidth = 20;
constexpr int kCloningRightLabelWidth = 16;
constexpr int kPageNumberWidth = 78;

// Left-aligned, padded with blanks to n columns; a longer text stays whole.
std::string pad(std::string s, int n) {
  if (static_cast<int>(s.size()) < n) s.append(n - s.size(), ' ');
  return s;
}

std::string blanks(int n) { return std::string(n, ' '); }

// Control characters in a stored text would move the print head or feed paper; the report
// allows no control code but its own line ends and form feeds.
std::string printable(const char* s, std::size_t max) {
  // strnlen stops at max, so a field filled to its last byte without a terminator is not read past
  // its end. Bytes from 0x80 up pass unchanged.
  std::string t(s, strnlen(s, max));
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return t;
}

template <std::size_t N>
std::string text(const char (&field)[N]) {
  return printable(field, N);
}

// A value outside its list (a damaged file) prints as "?" and the stored number.
std::string valueText(const ValueList& list, int value) {
  if (const char* s = list.at(value)) return s;
  return "?" + std::to_string(value);
}

template <std::size_t N>
std::string frequencyText(const char (&field)[N]) {
  // Comparing at most N characters keeps this inside the field even when it has no terminator. The
  // marker for no frequency prints as a word, without the unit.
  if (strncmp(field, kNoFrequency, N) == 0) return "Disable";
  return text(field) + "MHz";
}

std::string toneCodeText(int type, int code) {
  // The type decides how the code is read. With the tone off the code is ignored; with an unknown
  // type there is no list to look in, so code 7 prints as "?7".
  if (type == kToneOff) return noToneList.at(0);
  if (type == kToneDcs || type == kToneCtcss) return valueText(toneCodeList(type), code);
  return "?" + std::to_string(code);
}

std::string leftRow(const char* label, const std::string& value) {
  // A two-letter value is followed by 14 blanks, which brings the row to its full 47 characters
  // for whatever is appended on the right.
  return blanks(kLeftIndent) + pad(label, kLeftLabelWidth) + ":" + pad(value, kLeftValueWidth);
}

std::string leftRowUnpadded(const char* label, const std::string& value) {
  // For rows with nothing on the right, where the value may be of any length and needs no blanks
  // after it.
  return blanks(kLeftIndent) + pad(label, kLeftLabelWidth) + ":" + value;
}

std::string rightPart(const char* label, int width, const std::string& value) {
  return pad(label, width) + ": " + value;
}

// Writes whole lines and stops for good once the stream has failed.
class LineWriter {
 public:
  // Starting from the stream's present state carries an earlier writer's failure over to this one.
  explicit LineWriter(std::ostream& out) : out_(out), ok_(!out.fail()) {}

  bool line(const std::string& s = std::string()) {
    if (!ok_) return false;
    out_.write(s.data(), static_cast<std::streamsize>(s.size()));
    out_.write("\r\n", 2);
    return check();
  }

  bool formFeed() {
    if (!ok_) return false;
    out_.put('\f');
    return check();
  }

  bool ok() const { return ok_; }

 private:
  bool check() {
    // Without the flush, a buffering stream could show a failed write only some lines later, and
    // output would go on until then.
    out_.flush();
    ok_ = !out_.fail();
    return ok_;
  }

  std::ostream& out_;
  bool ok_;
};

}  // namespace

int reportPageCount(bool printCommon, bool printSystem, int first, int last) {
  int pages = printCommon ? 1 : 0;
  if (printSystem) {
    // Both ends count, in either order, and an odd channel takes a page of its own: 7 to 3 is 5
    // channels on 3 pages, or 4 pages with Common Data.
    const int channels = (first <= last ? last - first : first - last) + 1;
    pages += channels / 2 + channels % 2;
  }
  return pages;
}

bool printPageHeader(std::ostream& out, const TKVEData& data, int page, int pageCount) {
  char number[32];
  std::snprintf(number, sizeof number, "%d/%d", page, pageCount);
  const std::string pageText = number;
  LineWriter w(out);
  w.line(" ");
  // Right-aligned: "1/3" gets 75 blanks before it and ends in column 78.
  w.line(blanks(kPageNumberWidth - static_cast<int>(pageText.size())) + pageText);
  w.line(blanks(3) + "Model  : " + pad(kModelName, 30) +
         "File Name : " + printable(data.fileName.c_str(), data.fileName.size()));
  // The writer keeps a failure, so the result of the last line stands for all the lines before it.
  // printCommonData and printChannel rely on the same rule.
  return w.line();
}

bool printCommonData(std::ostream& out, const TKVEData& data) {
  const CommonData& c = data.commonData;
  const CloningChannelData& cl = c.cloningChannel;
  // The ten DTMF memories run down the right-hand side, each appended to a left row of full width.
  auto memory = [&c](int i) { return std::to_string(i) + " : " + text(c.dtmfMemory[i]); };
  LineWriter w(out);
  // The blanks add up to 51, so the heading starts in column 52, right above the memory texts:
  // these begin after 47 characters of left row and the 4 of "0 : ".
  w.line(" " + blanks(4) + blanks(kLeftRowWidth - kLeftIndent) + blanks(4) + "DTMF Memory");
  w.line(leftRow("Rotary Beep", valueText(onOffList, c.rotaryBeep)) + memory(0));
  w.line(leftRow("Key Beep", valueText(onOffList, c.keyBeep)) + memory(1));
  w.line(leftRow("Power On Beep", valueText(onOffList, c.powerOnBeep)) + memory(2));
  w.line(leftRow("Mute Over Ride", valueText(onOffList, c.muteOverRide)) + memory(3));
  w.line(leftRow("PTT Scan Clear", valueText(onOffList, c.pttScanClear)) + memory(4));
  w.line(leftRow("Battery Save", valueText(onOffList, c.batterySave)) + memory(5));
  w.line(leftRow("DCS Polarity", valueText(dcsPolarityList, c.dcsPolarity)) + memory(6));
  // No setting belongs beside this memory; the blanks stand in for the left row and keep the
  // column straight.
  w.line(blanks(kLeftRowWidth) + memory(7));
  w.line(leftRow("Paging ID Code", text(c.pagingIdCode)) + memory(8));
  w.line(leftRow("Answerback Code", text(c.answerbackCode)) + memory(9));
  w.line(blanks(kLeftRowWidth));
  w.line(leftRowUnpadded("First Tone Delay", std::to_string(c.firstToneDelay) + "msec"));
  w.line(leftRowUnpadded("DTMF Hold Time", std::to_string(c.dtmfHoldTime) + "msec"));
  w.line(leftRowUnpadded("ANI Access Code", text(c.aniAccessCode)));
  w.line(leftRowUnpadded("ANI Disconnect Code", text(c.aniDisconnectCode)));
  w.line(leftRow("RX Frequency", frequencyText(cl.rxFrequency)) +
         rightPart("RX Channel Step", kCloningRightLabelWidth,
                   valueText(channelStepList, cl.rxChannelStep)));
  w.line(leftRow("TX Frequency", frequencyText(cl.txFrequency)) +
         rightPart("TX Channel Step", kCloningRightLabelWidth,
                   valueText(channelStepList, cl.txChannelStep)));
  w.line(leftRow("RF IF", valueText(rfIfList, cl.rfIf)));
  w.line(leftRow("Channel Separation", valueText(channelSeparationList, cl.channelSeparation)));
  w.line(leftRow("MPU Clock Shift", valueText(onOffList, cl.mpuClockShift)));
  w.line();
  w.line(leftRow("Over the Air Kill", valueText(otakList, c.otak)));
  return w.line(leftRowUnpadded("Over the Air Kill Code", text(c.otakCode)));
}

bool printChannel(std::ostream& out, const TKVEData& data, int n) {
  // This must come before the lookup below, which indexes the channel array with n.
  if (n < 0 || n >= kChannelCount) return false;
  const ChannelData& ch = data.systemData.channel[n];
  const OptionalFeatureData& of = ch.optionalFeature;
  auto right = [](const char* label, const std::string& value) {
    return rightPart(label, kChannelRightLabelWidth, value);
  };
  LineWriter w(out);
  w.line(leftRow("RX Frequency", frequencyText(ch.rxFrequency)) +
         right("RX Channel Step", valueText(channelStepList, ch.rxChannelStep)));
  w.line(leftRow("TX Frequency", frequencyText(ch.txFrequency)) +
         right("TX Channel Step", valueText(channelStepList, ch.txChannelStep)));
  w.line(leftRow("RF IF", valueText(rfIfList, ch.rfIf)));
  w.line(leftRow("Channel Separation", valueText(channelSeparationList, ch.channelSeparation)));
  w.line(leftRow("MPU Clock Shift", valueText(onOffList, of.mpuClockShift)));
  w.line(leftRow("TX High Power Inhibit", valueText(onOffList, of.txHighPowerInhibit)));
  w.line(leftRow("RX Tone Type", valueText(toneTypeList, ch.rxToneType)) +
         right("RX Tone Code", toneCodeText(ch.rxToneType, ch.rxToneCode)));
  w.line(leftRow("TX Tone Type", valueText(toneTypeList, ch.txToneType)) +
         right("TX Tone Code", toneCodeText(ch.txToneType, ch.txToneCode)));
  w.line(leftRow("Busy Lockout", valueText(onOffList, ch.busyLockout)) +
         right("Tone Lockout", valueText(toneLockoutList, ch.toneLockout)));
  w.line(
      leftRow("ANI Transmit Sequence", valueText(aniTransmitSequenceList, ch.aniTransmitSequence)));
  w.line(leftRow("TX Timeout Timer", valueText(txTimeoutTimerList, of.txTimeoutTimer)) +
         right("TX Inhibit Timer", valueText(txInhibitTimerList, of.txInhibitTimer)));
  w.line(leftRow("Talk Around Time", valueText(talkAroundTypeList, of.talkAroundType)));
  w.line(leftRow("TX Hold Time", valueText(txHoldTimeList, of.txHoldTime)));
  w.line();
  w.line(leftRow("Selective Call Type", valueText(selectiveCallTypeList, ch.selectiveCallType)) +
         right("Code Squelch No.", text(ch.codeSquelchNo)));
  w.line(leftRow("Trunking", valueText(onOffList, ch.trunking)) +
         right("Paging Answerback", valueText(onOffList, of.pagingAnswerback)));
  w.line(leftRow("Scan Memory", valueText(onOffList, ch.scanMemory)));
  return w.line(leftRow("Priority Channel", valueText(onOffList, ch.priorityChannel)));
}

ReportResult printReport(std::ostream& out, const TKVEData& data, bool printCommon,
                         bool printSystem, int first, int last) {
  if (printSystem) {
    // Checked before the first byte goes out, and only when channels are printed; otherwise first
    // and last are not used.
    if (first < 0 || first >= kChannelCount || last < 0 || last >= kChannelCount)
      return ReportResult::badRange;
    // The loop below counts upwards, so a range given as 12 to 5 prints channel 5 first.
    if (last < first) std::swap(first, last);
  }
  const int pageCount = reportPageCount(printCommon, printSystem, first, last);
  const auto abandoned = ReportResult::abandoned;
  LineWriter w(out);
  int page = 1;

  if (printCommon) {
    if (!printPageHeader(out, data, page++, pageCount)) return abandoned;
    if (!w.line(blanks(3) + "Common Data") || !w.line()) return abandoned;
    // The form feed closes this page, so the channels start on a fresh one.
    if (!printCommonData(out, data) || !w.formFeed()) return abandoned;
  }
  if (printSystem) {
    bool firstOnPage = true;
    // firstOnPage flips with each channel. With Common Data and channels 3 to 5, page 1 holds the
    // common part, page 2 channels 3 and 4, and page 3 channel 5.
    for (int n = first; n <= last; ++n) {
      if (firstOnPage && !printPageHeader(out, data, page++, pageCount)) return abandoned;
      if (!w.line(blanks(3) + pad("System Data", 25) + " Channel : " + std::to_string(n)) ||
          !w.line() || !printChannel(out, data, n))
        return abandoned;
      if (firstOnPage) {
        // Blank lines set the upper channel apart from the lower one.
        if (!w.line() || !w.line() || !w.line()) return abandoned;
        // The second channel normally ends the page; when the last channel stands alone in the
        // upper half, the page must be ended here.
        if (n == last && !w.formFeed()) return abandoned;
      } else if (!w.formFeed()) {
        return abandoned;
      }
      firstOnPage = !firstOnPage;
    }
  }
  return ReportResult::complete;
}

}  // namespace tessaly
