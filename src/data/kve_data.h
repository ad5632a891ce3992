#pragma once
// One complete configuration plus the header values of its data file.
#include <string>

#include "data/records.h"

namespace tessaly {

class TTextReader;

// Outcomes of TKVEData::read and write, kept in resultCode.
enum KveResult : int16_t {
  kveOk = 0,
  kveNoName = -1,
  kveCannotOpen = -2,
  kveUnreadable = -3,  // header/trailer line missing, or a failure inside a reading step
  kveWriteFailed = -4,
  kveDamaged = -5,     // records damaged or trailer not recognised
  kveWrongModel = -6,  // first line not recognised
};

constexpr const char kModelVersion[] = "ZQ481SV1.00";
constexpr const char kOldModelVersion[] = "ZQ481V1.00";
// comPort is 0..3: COM1..COM4. A file naming another is damaged.
constexpr int kComPortCount = 4;

class TKVEData {
 public:
  TKVEData();

  // Factory defaults; keeps fileName, directory and comPort.
  void reset();

  // Read or write a data file. With an empty name, fileName is used. Return 1 on success, 0 on
  // failure with the reason in resultCode. On success with a name given, fileName becomes it.
  // A failed read leaves the records partly overwritten: read into a fresh object, or reset.
  // A write goes to a temporary file that replaces the target only when complete, so a failed
  // write (-2, -4) leaves the previous file as it was.
  int read(const std::string& name = std::string());
  int write(const std::string& name = std::string());

  // The reader and writer without the file: parse the bytes of a data file (same result
  // convention as read, fileName untouched), and the exact bytes write puts in a file.
  int readFromText(const std::string& bytes);
  std::string toText() const;

  int16_t resultCode = 0;
  int16_t modified = 0;
  std::string modelVersion;
  std::string fileName;
  std::string directory;
  int16_t comPort = 0;
  CommonData commonData;
  SystemData systemData;

 private:
  int16_t parse(TTextReader& in);
  void readCommonData(TTextReader& in, bool svFile);
  void readSystemData(TTextReader& in);
};

// The factory defaults of one channel and of the cloning channel, as reset() sets them.
ChannelData blankChannel();
CloningChannelData blankCloningChannel();

}  // namespace tessaly
