#pragma once
// Progress of a transfer on standard error: a bar redrawn in place on a terminal, otherwise one
// line per phase (so logs of scripted runs stay short).
#include <cstdio>
#include <string>

namespace tessaly {

class ProgressMeter {
 public:
  ProgressMeter(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}
  ~ProgressMeter() { interrupt(); }
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;

  // A phase of total steps begins under the given title.
  void begin(const std::string& title, int total);
  void step();
  // The phase ended well; the text says how.
  void finish(const std::string& text);
  // The phase ended early: a bar in progress gets its line end, so that a message can follow.
  void interrupt();
  // A line between phases ("Saved backup.dat").
  void note(const std::string& text);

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
