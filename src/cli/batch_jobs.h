#pragma once
// The batch jobs. Each returns a BatchStatus and reports its own failures on standard error.
#include <string>
#include <vector>

#include "cli/batch_environment.h"

namespace tessaly {

// Which serial line a transfer uses: COM1..COM4 through the settings, or a device path.
struct PortChoice {
  enum Kind { fromDefaults, comNumber, device } kind = fromDefaults;
  int index = 0;     // 0..3 for comNumber
  std::string path;  // for device
};

// "COM1".."COM4" (any case) or a path with a "/"; false for anything else.
bool parsePortChoice(const std::string& text, PortChoice& choice);

// "A-B" or "A", channel numbers 0..99 (A may exceed B).
bool parseChannelRange(const std::string& text, int& first, int& last);

struct PrintRequest {
  bool common = false;
  bool channels = false;
  int first = 0;
  int last = 99;
  std::string output;  // empty: the printer; "-": standard output
};

// With several ports the radios are done at once, each as it would be alone; "{port}" in a file
// name becomes the port's name (COM2, or the device's file name).
int batchWrite(const BatchEnvironment& env, const std::string& dataFile,
               const std::vector<PortChoice>& ports, const std::string& backupFile);
int batchRead(const BatchEnvironment& env, const std::string& dataFile,
              const std::vector<PortChoice>& ports);
// The machine's serial ports and their state; probe: also where a radio answers the handshake.
// root is "" for the machine itself, or a test tree (sys/, dev/, proc/).
int batchPorts(const BatchEnvironment& env, bool probe, const std::string& root);
int batchPrint(const BatchEnvironment& env, const std::string& dataFile,
               const PrintRequest& request);
int batchImage(const std::string& dataFile, const std::string& imageFile);
int batchParse(const BatchEnvironment& env, const std::string& imageFile,
               const std::string& dataFile);
int batchCheck(const std::string& dataFile);

}  // namespace tessaly
