#pragma once
// Where a transfer tells how it goes: a meter of its own when it runs alone, a line of the fleet
// board when it runs beside others.
#include <string>

namespace tessaly {

class TransferProgress {
 public:
  virtual ~TransferProgress() = default;

  // A phase of total steps begins under the given title.
  virtual void begin(const std::string& title, int total) = 0;
  virtual void step() = 0;
  // The phase ended well; the text says how.
  virtual void finish(const std::string& text) = 0;
  // The phase ended early, so that a message can follow.
  virtual void interrupt() = 0;
  // A line between phases ("Saved backup.dat").
  virtual void note(const std::string& text) = 0;
};

}  // namespace tessaly
