#pragma once
// The two transfer commands as the application dispatches them.
#include <cstdint>
#include <string>

namespace tessaly {

class TKVEData;
class TSerialDriver;
struct RadioImage;
struct Settings;

// The program-wide state the transfer commands work on.
struct TransferTarget {
  TKVEData& workData;
  RadioImage& image;         // the application's one image buffer
  TSerialDriver& port;       // the program's serial driver
  int portIndex;             // 0..3: COM1..COM4
  bool& transferActive;      // set while a transfer runs
  const Settings& settings;  // VERIFY=, BACKUP=, LOG=
  std::string portName;      // "COM1 (/dev/ttyUSB0)", for the exchange log
};

// Builds the image from workData (a missing cloning RX frequency stops here with its message)
// and runs the Program to Radio window on it.
void programToRadio(const TransferTarget& target);
// Runs the Read from Radio window; workData takes what was read. True when
// a configuration was read.
bool readFromRadio(const TransferTarget& target);

}  // namespace tessaly
