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

int batchWrite(const BatchEnvironment& env, const std::string& dataFile, const PortChoice& port,
               const std::string& backupFile);
int batchRead(const BatchEnvironment& env, const std::string& dataFile, const PortChoice& port);
int batchPrint(const BatchEnvironment& env, const std::string& dataFile,
               const PrintRequest& request);
int batchImage(const std::string& dataFile, const std::string& imageFile);
int batchParse(const BatchEnvironment& env, const std::string& imageFile,
               const std::string& dataFile);
int batchCheck(const std::string& dataFile);

// format: "yaml", "csv", or empty to go by the file name's extension.
int batchExport(const std::string& dataFile, const std::string& output, const std::string& format);
int batchImport(const BatchEnvironment& env, const std::string& textFile,
                const std::string& dataFile, const std::string& baseFile,
                const std::string& format);
// These answer with a CompareStatus.
int batchDiff(const std::string& a, const std::string& b);
int batchVerify(const BatchEnvironment& env, const std::string& dataFile, const PortChoice& port);
// The lines on standard output; compareSame when there are none.
int printDifferences(const std::vector<std::string>& lines);

}  // namespace tessaly
