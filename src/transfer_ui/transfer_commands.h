#pragma once
// The two transfer commands as the application dispatches them.
#include <cstdint>

namespace tessaly {

class TKVEData;
struct RadioImage;

// The program-wide state the transfer commands work on.
struct TransferTarget {
  TKVEData& workData;
  RadioImage& image;     // the application's one image buffer
  int portIndex;         // 0..3: COM1..COM4
  bool& transferActive;  // set while a transfer runs
};

// Builds the image from workData (a missing cloning RX frequency stops here with its message)
// and runs the Program to Radio window on it.
void programToRadio(const TransferTarget& target);
// Runs the Read from Radio window; workData takes what was read. True when
// a configuration was read.
bool readFromRadio(const TransferTarget& target);

}  // namespace tessaly
