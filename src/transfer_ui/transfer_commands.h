#pragma once
// The two transfer commands as the application dispatches them.
#include <cstdint>
#include <functional>
#include <string>

namespace tessaly {

class TClock;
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
  // The link's time base; the tick clock when null (tests give one of their own).
  TClock* clock = nullptr;
  // True once the program is being stopped from outside; asked from the transfer's worker.
  std::function<bool()> stopRequested;
  // Takes the words of a transfer that a stop cut short ("Interrupted; the radio holds ..."),
  // for standard error once the screen is given back.
  std::string* stopNotice = nullptr;
};

// Builds the image from workData (a missing cloning RX frequency stops here with its message)
// and runs the Program to Radio window on it.
void programToRadio(const TransferTarget& target);
// Runs the Read from Radio window; workData takes what was read. True when
// a configuration was read.
bool readFromRadio(const TransferTarget& target);

}  // namespace tessaly
