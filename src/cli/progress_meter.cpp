/*
 * Shows progress as a bar on a terminal and as plain lines elsewhere. A begin opens a phase, step
 * advances it, and finish, note or interrupt first end the bar's line, so that text starts on a
 * line of its own. After that, steps still count but draw nothing until the next begin.
 */
#include "cli/progress_meter.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace tessaly {

bool termMovesCursor(const char* term) {
  return term && *term && std::strcmp(term, "dumb") != 0 && std::strcmp(term, "unknown") != 0;
}

bool drawsInPlace(int fd) { return isatty(fd) == 1 && termMovesCursor(std::getenv("TERM")); }

void ProgressMeter::begin(const std::string& title, int total) {
  interrupt();
  title_ = title;
  // At least 1, since draw divides by it.
  total_ = total > 0 ? total : 1;
  done_ = 0;
  shown_ = -1;
  if (terminal_) {
    drawing_ = true;
    draw();
  } else {
    std::fprintf(out_, "%s\n", title_.c_str());
    std::fflush(out_);
  }
}

void ProgressMeter::step() {
  if (done_ < total_) done_++;
  if (drawing_) draw();
}

void ProgressMeter::finish(const std::string& text) {
  if (drawing_) {
    std::fputc('\n', out_);
    drawing_ = false;
  }
  note(text);
}

void ProgressMeter::interrupt() {
  if (!drawing_) return;
  std::fputc('\n', out_);
  std::fflush(out_);
  drawing_ = false;
}

void ProgressMeter::note(const std::string& text) {
  interrupt();
  std::fprintf(out_, "%s\n", text.c_str());
  std::fflush(out_);
}

void ProgressMeter::draw() {
  const int filled = done_ * kBarWidth / total_;
  const int percent = done_ * 100 / total_;
  // A step that leaves the percentage unchanged is not redrawn: of 128, step 1 is still 0% and is
  // skipped, step 2 gives 1%.
  if (percent == shown_ && done_ != 0 && done_ != total_) return;
  shown_ = percent;
  std::string bar(std::size_t(filled), '>');
  bar.resize(kBarWidth, ' ');
  std::fprintf(out_, "\r%s [%s] %3d%%", title_.c_str(), bar.c_str(), percent);
  std::fflush(out_);
}

}  // namespace tessaly
