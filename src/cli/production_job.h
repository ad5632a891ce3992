#pragma once
// zq481 write --roster / --repeat: the production line on the ports of a write job.
#include <cstddef>
#include <string>
#include <vector>

#include "cli/batch_jobs.h"
#include "cli/transfer_progress.h"
#include "data/kve_data.h"
#include "image/radio_image.h"

namespace tessaly {

// The write job's ports, and one radio written on one of them as write writes a radio alone.
class RadioStation {
 public:
  virtual ~RadioStation() = default;
  virtual std::size_t portCount() const = 0;
  virtual std::string portName(std::size_t port) const = 0;  // "COM2 (/dev/ttyUSB1)"
  virtual std::string portTag(std::size_t port) const = 0;   // for {port}: "COM2"
  // Writes image (made of data) into the radio on port, first saving what it held in
  // backupFile when that is not empty. A BatchStatus; the failure is said through reportError.
  virtual int write(std::size_t port, const RadioImage& image, const TKVEData& data,
                    const std::string& backupFile, TransferProgress& meter) = 0;
};

// Reads the base and the roster, checks them and the record before any radio is touched (2 for
// a bad roster or record), then runs the rounds with the operator on standard input. The
// summary goes to standard output; the status is the summary's, or batchInterrupted.
int runProductionJob(const std::string& dataFile, const std::string& backupPattern,
                     const RadioJobOptions& options, RadioStation& station);

}  // namespace tessaly
