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

// What the jobs that open a port do besides the transfer.
struct RadioJobOptions {
  std::string logFile;  // --log: the exchange log, appended to; empty for none
  bool verify = false;  // write --verify: read the radio back and compare
  // write radio after radio: --roster (each unit with its own values) or --repeat (the same
  // configuration each time), with the --record of what each radio got.
  std::string roster;
  std::string record;
  bool repeat = false;
  // --json: a production run's summary, else the table of results (one row per port, also for
  // one port), as one JSON document.
  bool json = false;
  bool production() const { return repeat || !roster.empty(); }
};

// Each radio runs on a serial driver of its own, so that with several ports the radios are done
// at once, each as it would be alone; "{port}" in a file name becomes the port's name (COM2, or
// the device's file name).
int batchWrite(const BatchEnvironment& env, const std::string& dataFile,
               const std::vector<PortChoice>& ports, const std::string& backupFile,
               const RadioJobOptions& options);
int batchRead(const BatchEnvironment& env, const std::string& dataFile,
              const std::vector<PortChoice>& ports, const RadioJobOptions& options);
// The machine's serial ports and their state; probe: also where a radio answers the handshake.
// root is "" for the machine itself, or a test tree (sys/, dev/, proc/).
// json: the list as one JSON document.
int batchPorts(const BatchEnvironment& env, bool probe, bool json, const std::string& root);
// Lists the backup folder: time, kind, name, channels set up; json: as one JSON document.
int batchBackups(const BatchEnvironment& env, bool json);
int batchPrint(const BatchEnvironment& env, const std::string& dataFile,
               const PrintRequest& request);
int batchImage(const std::string& dataFile, const std::string& imageFile);
int batchParse(const BatchEnvironment& env, const std::string& imageFile,
               const std::string& dataFile);
// json: the findings as one JSON document, also when the file does not read.
int batchCheck(const std::string& dataFile, bool json);

// format: "yaml", "csv", or empty to go by the file name's extension.
int batchExport(const std::string& dataFile, const std::string& output, const std::string& format);
int batchImport(const BatchEnvironment& env, const std::string& textFile,
                const std::string& dataFile, const std::string& baseFile,
                const std::string& format);
// These answer with a CompareStatus.
// json: the differences as one JSON document.
int batchDiff(const std::string& a, const std::string& b, bool json);
int batchVerify(const BatchEnvironment& env, const std::string& dataFile,
                const std::vector<PortChoice>& ports, const RadioJobOptions& options);
// The lines on standard output; compareSame when there are none.
int printDifferences(const std::vector<std::string>& lines);

}  // namespace tessaly
