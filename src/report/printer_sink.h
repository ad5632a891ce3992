#pragma once
// Where a report goes. A print run: ready() until it answers true (asking the user between
// tries), write the report to stream(), then close().
#include <ostream>

namespace tessaly {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;

  // Opens the target unless it is open already. False when it cannot be opened now; nothing
  // is left open then, and the caller may try again.
  virtual bool ready() = 0;

  // The output of an open target. It fails (badbit) once a write has failed.
  virtual std::ostream& stream() = 0;

  // Ends the output: flushes, closes and, for a spooler, waits for it to take the job. False when
  // a write failed or the spooler did not accept the job. Closing a closed sink returns true.
  virtual bool close() = 0;
};

}  // namespace tessaly
