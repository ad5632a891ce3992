#include "data_fixtures.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tessaly::test {
namespace {

// Zeroes the whole field first, since compareData also looks at the bytes behind the NUL. Longer
// text is cut to size - 1.
void setText(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// "%09.5f" of a frequency given in units of 10 Hz.
std::string frequencyText(long tensOfHz) {
  char buf[32];  // room for any long, which the compiler cannot rule out
  std::snprintf(buf, sizeof buf, "%03ld.%05ld", tensOfHz / 100000, tensOfHz % 100000);
  return buf;
}

}  // namespace

TKVEData fullData() {
  TKVEData d;
  d.directory = "/home/tech/radio files";
  d.comPort = 3;
  CommonData& c = d.commonData;
  c.rotaryBeep = 0;
  c.keyBeep = 0;
  c.powerOnBeep = 0;
  c.muteOverRide = 1;
  c.pttScanClear = 1;
  c.batterySave = 1;
  c.dcsPolarity = 0;
  setText(c.pagingIdCode, sizeof c.pagingIdCode, "123");
  setText(c.answerbackCode, sizeof c.answerbackCode, "45");
  c.firstToneDelay = 450;
  c.dtmfHoldTime = 2500;
  setText(c.aniAccessCode, sizeof c.aniAccessCode, "0123456789ABCD*#01234");
  setText(c.aniDisconnectCode, sizeof c.aniDisconnectCode, "#*DCBA98765");
  setText(c.otakCode, sizeof c.otakCode, "87654321");
  // Each memory has its own digit and length, 2 * i + 3: "000", then "11111", then "2222222".
  for (int i = 0; i < kDtmfMemoryCount; ++i)
    setText(c.dtmfMemory[i], kDtmfTextSize, std::string(2 * i + 3, static_cast<char>('0' + i)));
  c.otak = 2;
  CloningChannelData& cc = c.cloningChannel;
  setText(cc.rxFrequency, sizeof cc.rxFrequency, "440.12500");
  cc.rxChannelStep = 3;
  setText(cc.txFrequency, sizeof cc.txFrequency, "445.50000");
  cc.txChannelStep = 2;
  cc.rfIf = 0;
  cc.channelSeparation = 0;
  cc.mpuClockShift = 1;
  d.systemData.currentChannel = 42;
  for (int k = 0; k < kChannelCount; ++k) {
    ChannelData& ch = d.systemData.channel[k];
    // Receive frequencies rise by 12.5 kHz per channel and transmit ones fall by 6.25 kHz, so
    // channel 1 has 136.01250 and 173.99375.
    setText(ch.rxFrequency, sizeof ch.rxFrequency, frequencyText(13600000 + k * 1250));
    ch.rxChannelStep = static_cast<int16_t>(1 + k % 3);
    setText(ch.txFrequency, sizeof ch.txFrequency, frequencyText(17400000 - k * 625));
    // One step ahead of the receive side, so the two always differ: 1 and 2, 2 and 3, 3 and 1.
    ch.txChannelStep = static_cast<int16_t>(1 + (k + 1) % 3);
    ch.rfIf = 0;
    ch.channelSeparation = 0;
    ch.rxToneType = static_cast<int16_t>(1 + k % 2);
    ch.rxToneCode = static_cast<int16_t>(1 + k % 49);
    ch.txToneType = static_cast<int16_t>(2 - k % 2);
    // Runs from 49 down while the receive code runs from 1 up; they meet at 25 when k % 49 is 24.
    ch.txToneCode = static_cast<int16_t>(49 - k % 49);
    ch.busyLockout = 1;
    ch.toneLockout = static_cast<int16_t>(1 + k % 2);
    ch.aniTransmitSequence = static_cast<int16_t>(1 + k % 3);
    ch.selectiveCallType = static_cast<int16_t>(1 + k % 2);
    setText(ch.codeSquelchNo, sizeof ch.codeSquelchNo, std::to_string(100 + k));
    // Set on purpose although a read turns it off: the written file shows the 1, and the read
    // tests expect 0.
    ch.trunking = 1;
    ch.scanMemory = 1;
    ch.priorityChannel = 1;
    OptionalFeatureData& o = ch.optionalFeature;
    o.mpuClockShift = 1;
    o.txHighPowerInhibit = 1;
    o.txTimeoutTimer = static_cast<int16_t>(1 + k % 2);
    o.txInhibitTimer = static_cast<int16_t>(1 + k % 60);
    o.talkAroundType = 1;
    o.txHoldTime = static_cast<int16_t>(1 + k % 3);
    o.scrambler = 1;
    o.pagingAnswerback = 1;
  }
  return d;
}

// TESSALY_SOURCE_DIR must be defined by the build as a string literal.
std::string goldenPath(const std::string& name) {
  return std::string(TESSALY_SOURCE_DIR) + "/tests/data/golden/" + name;
}

std::string readBytes(const std::string& path) {
  // Binary mode keeps CR LF and the final NUL as they are in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Drops one final NUL and accepts both LF and CR LF. A line end at the very end adds no empty
// line, but empty lines in between are kept: "a\r\n\r\nb" gives "a", "" and "b".
std::vector<std::string> splitLines(const std::string& text) {
  std::string body = text;
  if (!body.empty() && body.back() == '\0') body.pop_back();
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t end = body.find('\n', start);
    // A last line without a line end still counts.
    if (end == std::string::npos) end = body.size();
    std::string line = body.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Every line gets lineEnd, the last one too, and a single NUL closes the text.
std::string joinLines(const std::vector<std::string>& lines, const char* lineEnd) {
  std::string out;
  for (const std::string& l : lines) out += l + lineEnd;
  out += '\0';
  return out;
}

// Returns an empty string for equal texts, so a test can compare the result with "" and print the
// position on failure.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  const std::vector<std::string> e = splitLines(expected.substr(0, i + 1));
  std::ostringstream s;
  s << "first difference at byte " << i << " (line " << e.size() << "); expected size "
    << expected.size() << ", actual size " << actual.size();
  return s.str();
}

// Returns from the calling function at the first difference. prefix stands directly before the
// name literal, so "" joins two literals, while "p +" adds the name to a string.
#define TESSALY_FIELD(prefix, e, a, name) \
  if (std::memcmp(&(e).name, &(a).name, sizeof(e).name) != 0) return prefix #name;

// Gives the name of the first differing field, or "" if there is none. fileName, modified and
// resultCode are not compared.
std::string compareData(const TKVEData& e, const TKVEData& a) {
  if (e.modelVersion != a.modelVersion) return "modelVersion";
  if (e.directory != a.directory) return "directory";
  if (e.comPort != a.comPort) return "comPort";
  const CommonData& ec = e.commonData;
  const CommonData& ac = a.commonData;
  TESSALY_FIELD("", ec, ac, rotaryBeep)
  TESSALY_FIELD("", ec, ac, keyBeep)
  TESSALY_FIELD("", ec, ac, powerOnBeep)
  TESSALY_FIELD("", ec, ac, muteOverRide)
  TESSALY_FIELD("", ec, ac, pttScanClear)
  TESSALY_FIELD("", ec, ac, batterySave)
  TESSALY_FIELD("", ec, ac, dcsPolarity)
  TESSALY_FIELD("", ec, ac, pagingIdCode)
  TESSALY_FIELD("", ec, ac, answerbackCode)
  TESSALY_FIELD("", ec, ac, firstToneDelay)
  TESSALY_FIELD("", ec, ac, dtmfHoldTime)
  TESSALY_FIELD("", ec, ac, aniAccessCode)
  TESSALY_FIELD("", ec, ac, aniDisconnectCode)
  TESSALY_FIELD("", ec, ac, otakCode)
  TESSALY_FIELD("", ec, ac, dtmfMemory)
  TESSALY_FIELD("", ec, ac, otak)
  TESSALY_FIELD("", ec, ac, cloningChannel)
  TESSALY_FIELD("", e, a, systemData.currentChannel)
  for (int k = 0; k < kChannelCount; ++k) {
    const ChannelData& x = e.systemData.channel[k];
    const ChannelData& y = a.systemData.channel[k];
    // Puts the channel into the message, as in "channel 5 rxFrequency".
    const std::string p = "channel " + std::to_string(k) + " ";
    TESSALY_FIELD(p +, x, y, rxFrequency)
    TESSALY_FIELD(p +, x, y, rxChannelStep)
    TESSALY_FIELD(p +, x, y, txFrequency)
    TESSALY_FIELD(p +, x, y, txChannelStep)
    TESSALY_FIELD(p +, x, y, rfIf)
    TESSALY_FIELD(p +, x, y, channelSeparation)
    TESSALY_FIELD(p +, x, y, rxToneType)
    TESSALY_FIELD(p +, x, y, rxToneCode)
    TESSALY_FIELD(p +, x, y, txToneType)
    TESSALY_FIELD(p +, x, y, txToneCode)
    TESSALY_FIELD(p +, x, y, busyLockout)
    TESSALY_FIELD(p +, x, y, toneLockout)
    TESSALY_FIELD(p +, x, y, aniTransmitSequence)
    TESSALY_FIELD(p +, x, y, selectiveCallType)
    TESSALY_FIELD(p +, x, y, codeSquelchNo)
    TESSALY_FIELD(p +, x, y, trunking)
    TESSALY_FIELD(p +, x, y, scanMemory)
    TESSALY_FIELD(p +, x, y, priorityChannel)
    TESSALY_FIELD(p +, x, y, optionalFeature)
  }
  // The field list above must cover every byte.
  if (std::memcmp(&e.commonData, &a.commonData, sizeof e.commonData) != 0 ||
      std::memcmp(&e.systemData, &a.systemData, sizeof e.systemData) != 0)
    return "record bytes between fields";
  return "";
}

#undef TESSALY_FIELD

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tessaly-data-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so pattern holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The overload with an error code reports failure without throwing, which a destructor must not
  // do.
  std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> ScratchDir::entries() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(path_))
    names.push_back(e.path().filename().string());
  // A directory is listed in no fixed order; sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tessaly::test
