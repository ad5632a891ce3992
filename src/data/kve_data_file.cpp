// The data file: the text form of a TKVEData, its reader and its writer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <initializer_list>

#include "data/file_replace.h"
#include "data/kve_data.h"
#include "data/text_reader.h"

namespace tessaly {
namespace {

constexpr std::size_t kHeaderLineCapacity = 255;
// Paths here may be far longer than the 255 characters of the model line.
constexpr std::size_t kDirectoryCapacity = 4095;
constexpr std::size_t kSectionWordCapacity = 81;

// Only the beginning has to agree: a line with more text after the prefix passes, a shorter one
// does not.
bool startsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// The text of a char field, never reading past its last byte even if its NUL is missing.
std::string fieldText(const char* field, std::size_t size) {
  // The last byte is kept for the NUL, so a field of 10 bytes gives at most 9 characters.
  return std::string(field, strnlen(field, size - 1));
}

// Collects the whole file in memory, so that write() has every byte ready before it touches the
// disk. Each line ends in CR LF.
class LineWriter {
 public:
  void line(const std::string& text) {
    out_ += text;
    out_ += "\r\n";
  }
  // An empty field is written as whenEmpty, so its line is never blank.
  void textOr(const char* field, std::size_t size, const char* whenEmpty) {
    const std::string text = fieldText(field, size);
    line(text.empty() ? std::string(whenEmpty) : text);
  }
  void numbers(std::initializer_list<long> values) {
    bool first = true;
    for (long v : values) {
      if (!first) out_ += ' ';
      out_ += std::to_string(v);
      first = false;
    }
    out_ += "\r\n";
  }
  // Puts the text and its step on one line, as in "145.12500 1"; numbers() adds the line end.
  void frequency(const char* field, std::size_t size, long step) {
    out_ += fieldText(field, size);
    out_ += ' ';
    numbers({step});
  }
  std::string finish() {
    // The file ends with one NUL byte after the last line. The text is then moved out, so finish()
    // is the last call on a writer.
    out_ += '\0';
    return std::move(out_);
  }

 private:
  std::string out_;
};

}  // namespace

// The order of lines is the file format and has to match parse(), readCommonData() and
// readSystemData(). otakCode and otak are written whatever modelVersion says, yet the reader
// expects them only after a kModelVersion line, so modelVersion must be that one here. Reading an
// older file does not change modelVersion, so saving it again gives the newer form.
std::string TKVEData::toText() const {
  LineWriter w;
  const CommonData& c = commonData;
  w.line(modelVersion);
  w.line(directory);
  w.numbers({comPort});
  w.numbers({c.rotaryBeep, c.keyBeep, c.powerOnBeep, c.muteOverRide, c.pttScanClear, c.batterySave,
             c.dcsPolarity});
  w.textOr(c.pagingIdCode, sizeof c.pagingIdCode, "000");
  w.textOr(c.answerbackCode, sizeof c.answerbackCode, "~");
  w.numbers({static_cast<long>(c.firstToneDelay), static_cast<long>(c.dtmfHoldTime)});
  w.textOr(c.aniAccessCode, sizeof c.aniAccessCode, "~");
  w.textOr(c.aniDisconnectCode, sizeof c.aniDisconnectCode, "~");
  w.textOr(c.otakCode, sizeof c.otakCode, "~");
  for (const char* m : c.dtmfMemory) w.textOr(m, kDtmfTextSize, "~");
  w.numbers({c.otak});
  const CloningChannelData& cc = c.cloningChannel;
  w.frequency(cc.rxFrequency, sizeof cc.rxFrequency, cc.rxChannelStep);
  w.frequency(cc.txFrequency, sizeof cc.txFrequency, cc.txChannelStep);
  w.numbers({cc.rfIf, cc.channelSeparation, cc.mpuClockShift});
  w.numbers({static_cast<long>(systemData.currentChannel)});
  for (int k = 0; k < kChannelCount; ++k) {
    const ChannelData& ch = systemData.channel[k];
    const OptionalFeatureData& o = ch.optionalFeature;
    // Sections count from 0, and the reader accepts a section only if its number is the channel it
    // has reached.
    w.line("ch. " + std::to_string(k));
    w.frequency(ch.rxFrequency, sizeof ch.rxFrequency, ch.rxChannelStep);
    w.frequency(ch.txFrequency, sizeof ch.txFrequency, ch.txChannelStep);
    w.numbers({ch.rfIf, ch.channelSeparation, ch.rxToneType, ch.rxToneCode, ch.txToneType,
               ch.txToneCode, ch.busyLockout, ch.toneLockout, ch.aniTransmitSequence,
               ch.selectiveCallType});
    w.textOr(ch.codeSquelchNo, sizeof ch.codeSquelchNo, "000");
    w.numbers({ch.trunking, ch.scanMemory, ch.priorityChannel});
    w.numbers({o.mpuClockShift, o.txHighPowerInhibit, o.txTimeoutTimer, o.txInhibitTimer,
               o.talkAroundType, o.txHoldTime, o.scrambler, o.pagingAnswerback});
  }
  w.line(modelVersion);
  return w.finish();
}

int TKVEData::write(const std::string& name) {
  resultCode = kveOk;
  if (name.empty() && fileName.empty()) {
    resultCode = kveNoName;
    return 0;
  }
  const std::string target = name.empty() ? fileName : name;
  // modified and fileName change only in the ok case, so after a failed save the configuration
  // still counts as changed and keeps its old name.
  switch (replaceFile(target, toText())) {
    case FileReplaceResult::ok:
      modified = 0;
      if (!name.empty()) fileName = name;
      return 1;
    case FileReplaceResult::cannotCreate:
      resultCode = kveCannotOpen;
      return 0;
    case FileReplaceResult::writeFailed:
    case FileReplaceResult::interrupted:  // the program is ending; the old file stays
      resultCode = kveWriteFailed;
      return 0;
  }
  return 0;
}

// Reads the values in the order toText() writes them. svFile tells whether the file has the
// otakCode and otak lines; taking them from an older file would shift everything after them.
void TKVEData::readCommonData(TTextReader& in, bool svFile) {
  CommonData& c = commonData;
  c.rotaryBeep = in.number16(c.rotaryBeep);
  c.keyBeep = in.number16(c.keyBeep);
  c.powerOnBeep = in.number16(c.powerOnBeep);
  c.muteOverRide = in.number16(c.muteOverRide);
  c.pttScanClear = in.number16(c.pttScanClear);
  c.batterySave = in.number16(c.batterySave);
  c.dcsPolarity = in.number16(c.dcsPolarity);
  // The numbers leave the reader on their own line, while the text fields start on the next.
  in.skipLine();
  in.textField(c.pagingIdCode, sizeof c.pagingIdCode);
  in.textField(c.answerbackCode, sizeof c.answerbackCode);
  c.firstToneDelay = in.number32(c.firstToneDelay);
  c.dtmfHoldTime = in.number32(c.dtmfHoldTime);
  in.skipLine();
  in.textField(c.aniAccessCode, sizeof c.aniAccessCode);
  in.textField(c.aniDisconnectCode, sizeof c.aniDisconnectCode);
  if (svFile)
    in.textField(c.otakCode, sizeof c.otakCode);
  else
    std::memset(c.otakCode, 0, sizeof c.otakCode);
  for (char* m : c.dtmfMemory) in.textField(m, kDtmfTextSize);
  if (svFile) {
    c.otak = in.number16(c.otak);
    in.skipLine();
  } else {
    c.otak = 0;
  }
  CloningChannelData& cc = c.cloningChannel;
  // The three lines of the cloning channel are read value by value across the line ends; only the
  // last needs skipLine().
  in.wordField(cc.rxFrequency, sizeof cc.rxFrequency);
  cc.rxChannelStep = in.number16(cc.rxChannelStep);
  in.wordField(cc.txFrequency, sizeof cc.txFrequency);
  cc.txChannelStep = in.number16(cc.txChannelStep);
  cc.rfIf = in.number16(cc.rfIf);
  cc.channelSeparation = in.number16(cc.channelSeparation);
  cc.mpuClockShift = in.number16(cc.mpuClockShift);
  in.skipLine();
}

void TKVEData::readSystemData(TTextReader& in) {
  systemData.currentChannel = in.number32(systemData.currentChannel);
  // Stops at the end of a short file; parse() then looks for the closing line and decides the
  // result.
  for (int k = 0; k < kChannelCount && !in.eof(); ++k) {
    std::string header;
    in.word(header, kSectionWordCapacity);
    const int32_t number = in.number32(-1);
    // A missing or misnumbered section leaves channel k as it was.
    if (header != "ch." || number != k) continue;
    ChannelData& ch = systemData.channel[k];
    in.wordField(ch.rxFrequency, sizeof ch.rxFrequency);
    ch.rxChannelStep = in.number16(ch.rxChannelStep);
    in.wordField(ch.txFrequency, sizeof ch.txFrequency);
    ch.txChannelStep = in.number16(ch.txChannelStep);
    ch.rfIf = in.number16(ch.rfIf);
    ch.channelSeparation = in.number16(ch.channelSeparation);
    ch.rxToneType = in.number16(ch.rxToneType);
    ch.rxToneCode = in.number16(ch.rxToneCode);
    ch.txToneType = in.number16(ch.txToneType);
    ch.txToneCode = in.number16(ch.txToneCode);
    ch.busyLockout = in.number16(ch.busyLockout);
    ch.toneLockout = in.number16(ch.toneLockout);
    ch.aniTransmitSequence = in.number16(ch.aniTransmitSequence);
    ch.selectiveCallType = in.number16(ch.selectiveCallType);
    // Has a line of its own in the file, but is read as a word like the values around it, so no
    // skipLine() is needed before it.
    in.wordField(ch.codeSquelchNo, sizeof ch.codeSquelchNo);
    // Read although it is cleared below, because scanMemory and priorityChannel follow it on the
    // same line.
    ch.trunking = in.number16(ch.trunking);
    ch.scanMemory = in.number16(ch.scanMemory);
    ch.priorityChannel = in.number16(ch.priorityChannel);
    in.skipLine();
    // Trunking is not offered on this model; whatever a file says, it stays off.
    ch.trunking = 0;
    OptionalFeatureData& o = ch.optionalFeature;
    o.mpuClockShift = in.number16(o.mpuClockShift);
    o.txHighPowerInhibit = in.number16(o.txHighPowerInhibit);
    o.txTimeoutTimer = in.number16(o.txTimeoutTimer);
    o.txInhibitTimer = in.number16(o.txInhibitTimer);
    o.talkAroundType = in.number16(o.talkAroundType);
    o.txHoldTime = in.number16(o.txHoldTime);
    o.scrambler = in.number16(o.scrambler);
    o.pagingAnswerback = in.number16(o.pagingAnswerback);
    in.skipLine();
  }
}

// Reads header, directory, port, common data, channels and closing line in that order, and returns
// the first failure as a result code. Values go straight into the object, so those read before a
// failure stay there. An exception derived from std::exception ends as kveUnreadable instead of
// reaching the caller.
int16_t TKVEData::parse(TTextReader& in) {
  try {
    std::string text;
    if (!in.line(text, kHeaderLineCapacity)) return kveUnreadable;
    bool svFile;
    // Neither version text is the beginning of the other, so the order of the two tests does not
    // matter.
    if (startsWith(text, kOldModelVersion))
      svFile = false;
    else if (startsWith(text, kModelVersion))
      svFile = true;
    else
      return kveWrongModel;

    if (!in.line(text, kDirectoryCapacity)) return kveUnreadable;
    directory = text;

    comPort = in.number16(comPort);
    in.skipLine();
    // After a failed read comPort says nothing about the file, so it is not judged; the bad() test
    // after readCommonData() gives the same kveDamaged.
    if (!in.bad() && (comPort < 0 || comPort >= kComPortCount)) return kveDamaged;

    readCommonData(in, svFile);
    if (in.bad()) return kveDamaged;
    readSystemData(in);
    if (in.bad()) return kveDamaged;

    if (!in.line(text, kHeaderLineCapacity)) return kveUnreadable;
    // Either version is accepted as the closing line, whichever one opened the file.
    if (!startsWith(text, kOldModelVersion) && !startsWith(text, kModelVersion)) return kveDamaged;
    return kveOk;
  } catch (const std::exception&) {
    return kveUnreadable;
  }
}

int TKVEData::readFromText(const std::string& bytes) {
  TTextReader in(bytes);
  resultCode = parse(in);
  // On failure modified keeps its value, though records may already have been overwritten.
  if (resultCode == kveOk) modified = 0;
  return resultCode == kveOk ? 1 : 0;
}

int TKVEData::read(const std::string& name) {
  resultCode = kveOk;
  if (name.empty() && fileName.empty()) {
    resultCode = kveNoName;
    return 0;
  }
  const std::string path = name.empty() ? fileName : name;
  // Only regular files: a folder, a pipe or a device is no data file (and could block or
  // never end).
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st;
  // The check uses the open descriptor, not the path, so it concerns the very file that is read
  // next, even if the name is replaced meanwhile.
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    resultCode = kveCannotOpen;
    return 0;
  }
  {
    // The block ends the reader's life before its descriptor is closed.
    TTextReader in(fd);
    resultCode = parse(in);
  }
  ::close(fd);
  if (resultCode != kveOk) return 0;
  modified = 0;
  // The name is taken over only now, so a failed read leaves the object tied to its earlier file.
  if (!name.empty()) fileName = name;
  return 1;
}

}  // namespace tessaly
