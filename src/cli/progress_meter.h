#pragma once
// Progress of a transfer on standard error: a bar redrawn in place on a terminal, otherwise one
// line per phase (so logs of scripted runs stay short).
#include <cstdio>
#include <string>

#include "cli/transfer_progress.h"

namespace tessaly {

// Whether progress is redrawn in place on fd: a terminal whose TERM moves the cursor (not
// "dumb", "unknown" or unset, as an editor's shell buffer or a serial console may be).
bool drawsInPlace(int fd);
bool termMovesCursor(const char* term);

class ProgressMeter : public TransferProgress {
 public:
  ProgressMeter(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}
  ~ProgressMeter() override { interrupt(); }
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;

  void begin(const std::string& title, int total) override;
  void step() override;
  void finish(const std::string& text) override;
  // A bar in progress gets its line end.
  void interrupt() override;
  void note(const std::string& text) override;

 private:
  void draw();

  static constexpr int kBarWidth = 40;
  std::FILE* out_;
  bool terminal_;
  bool drawing_ = false;
  std::string title_;
  int total_ = 0;
  int done_ = 0;
  int shown_ = -1;
};

}  // namespace tessaly
