#pragma once
// The batch jobs. Each returns a BatchStatus and reports its own failures on standard error.
#include <string>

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

// The transfers run on env.state.serialDriver.
int batchWrite(BatchEnvironment& env, const std::string& dataFile, const PortChoice& port,
               const std::string& backupFile);
int batchRead(BatchEnvironment& env, const std::string& dataFile, const PortChoice& port);
int batchPrint(const BatchEnvironment& env, const std::string& dataFile,
               const PrintRequest& request);
int batchImage(const std::string& dataFile, const std::string& imageFile);
int batchParse(const BatchEnvironment& env, const std::string& imageFile,
               const std::string& dataFile);
int batchCheck(const std::string& dataFile);

}  // namespace tessaly
