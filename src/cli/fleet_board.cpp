/*
 * Shows several transfers at once, one line per port, redrawn in place on a terminal or printed as
 * labelled lines elsewhere. Each port has a Line that passes the transfer's calls to the board
 * with its index. A begin opens a phase, step advances it, and finish, interrupt or message ends
 * it. One mutex guards the ports' state and the output, so transfers may report from different
 * threads. Between calls the cursor rests below the last line, and all drawing relies on that.
 * What done stores feeds the closing table.
 */
#include "cli/fleet_board.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

// Holds a reference to the board, so the board must outlive any transfer that reports through it.
class FleetBoard::Line : public TransferProgress {
 public:
  Line(FleetBoard& board, std::size_t index) : board_(board), index_(index) {}

  void begin(const std::string& title, int total) override { board_.begin(index_, title, total); }
  void step() override { board_.step(index_); }
  void finish(const std::string& text) override { board_.say(index_, text); }
  void interrupt() override { board_.interrupt(index_); }
  void note(const std::string& text) override { board_.note(index_, text); }

 private:
  FleetBoard& board_;
  std::size_t index_;
};

namespace {

constexpr int kBarWidth = 20;

}  // namespace

FleetBoard::FleetBoard(std::FILE* out, bool terminal, std::vector<std::string> labels, int width)
    : out_(out), terminal_(terminal), width_(std::max(width, 20)) {
  for (std::size_t i = 0; i < labels.size(); i++) {
    labelWidth_ = std::max(labelWidth_, labels[i].size());
    ports_.push_back({});
    ports_.back().label = labels[i];
    lines_.push_back(std::make_unique<Line>(*this, i));
  }
  if (!terminal_) return;
  // The lines are made once; every change redraws one of them in place.
  std::lock_guard<std::mutex> lock(mutex_);
  // The newlines make one row per port and leave the cursor below them, where draw expects it.
  for (std::size_t i = 0; i < ports_.size(); i++) std::fputc('\n', out_);
  for (std::size_t i = 0; i < ports_.size(); i++) draw(i);
}

FleetBoard::~FleetBoard() = default;

TransferProgress& FleetBoard::progress(std::size_t i) { return *lines_[i]; }

void FleetBoard::begin(std::size_t i, const std::string& title, int total) {
  std::lock_guard<std::mutex> lock(mutex_);
  Port& p = ports_[i];
  p.title = title;
  // At least 1, because step and lineOf divide by it.
  p.total = total > 0 ? total : 1;
  p.done = 0;
  p.shown = -1;
  p.inPhase = true;
  // A longer title widens the title column for all ports, so every line is redrawn to keep the
  // bars aligned. Otherwise this port's line is enough.
  if (terminal_ && title.size() > titleWidth_) {
    titleWidth_ = title.size();
    std::fprintf(out_, "\033[%zuA", ports_.size());
    drawAll();
  } else if (terminal_) {
    draw(i);
  } else
    std::fprintf(out_, "%s: %s\n", p.label.c_str(), title.c_str());
  std::fflush(out_);
}

void FleetBoard::step(std::size_t i) {
  std::lock_guard<std::mutex> lock(mutex_);
  Port& p = ports_[i];
  if (p.done < p.total) p.done++;
  // Redraws only when the whole percentage changes: with a total of 400, three steps out of four
  // draw nothing.
  if (terminal_ && p.done * 100 / p.total != p.shown) {
    draw(i);
    std::fflush(out_);
  }
}

void FleetBoard::say(std::size_t i, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  Port& p = ports_[i];
  p.inPhase = false;
  p.text = text;
  if (terminal_)
    draw(i);
  else
    std::fprintf(out_, "%s: %s\n", p.label.c_str(), text.c_str());
  std::fflush(out_);
}

void FleetBoard::note(std::size_t i, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Port& p = ports_[i];
  if (terminal_) {
    // Over the first line, whole, however long; the lines then come back below it.
    std::fprintf(out_, "\033[%zuA\r%s: %s\033[K\n", ports_.size(), p.label.c_str(), text.c_str());
    drawAll();
  } else {
    std::fprintf(out_, "%s: %s\n", p.label.c_str(), text.c_str());
  }
  std::fflush(out_);
}

// Draws nothing itself; the bar gives way to the port's text at the next redraw.
void FleetBoard::interrupt(std::size_t i) {
  std::lock_guard<std::mutex> lock(mutex_);
  ports_[i].inPhase = false;
}

void FleetBoard::message(std::size_t i, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  Port& p = ports_[i];
  // The port's name is on the line already.
  std::string shown = text;
  // For the label COM2, "COM2: no answer" becomes "no answer". Searching back from position 0
  // matches only at the start.
  if (shown.rfind(p.label + ": ", 0) == 0) shown.erase(0, p.label.size() + 2);
  p.inPhase = false;
  // A later say replaces text but not failure, so resultOf can still give the reason for a port
  // that failed.
  p.text = p.failure = shown;
  if (terminal_)
    draw(i);
  else
    std::fprintf(out_, "zq481: %s: %s\n", p.label.c_str(), shown.c_str());
  std::fflush(out_);
}

void FleetBoard::done(std::size_t i, int status, double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  ports_[i].status = status;
  ports_[i].seconds = seconds;
}

// Call with the mutex held. Besides building the line it records the percentage in shown, which
// step compares against.
std::string FleetBoard::lineOf(std::size_t i) {
  Port& p = ports_[i];
  std::string line = p.label;
  line.resize(labelWidth_, ' ');
  line += "  ";
  if (p.inPhase) {
    const int percent = p.done * 100 / p.total;
    // With 50 of 200 steps done, 50 * 20 / 200 gives 5 marks, padded to 20 places, beside 25%.
    std::string bar(std::size_t(p.done * kBarWidth / p.total), '>');
    bar.resize(kBarWidth, ' ');
    char tail[16];
    std::snprintf(tail, sizeof tail, " %3d%%", percent);
    std::string title = p.title;
    title.resize(std::max(titleWidth_, title.size()), ' ');
    line += title + " [" + bar + "]" + tail;
    p.shown = percent;
  } else {
    line += p.text;
  }
  // A line that wrapped would throw the cursor arithmetic off.
  if (line.size() >= std::size_t(width_)) line.resize(std::size_t(width_ - 1));
  return line;
}

void FleetBoard::draw(std::size_t i) {
  // With three ports the first is 3 rows above the cursor and the last is 1. Moving down by the
  // same count restores the resting place.
  const int up = int(ports_.size() - i);
  std::fprintf(out_, "\033[%dA\r%s\033[K\033[%dB\r", up, lineOf(i).c_str(), up);
}

// From the cursor's line down, leaving the cursor below the last.
void FleetBoard::drawAll() {
  for (std::size_t i = 0; i < ports_.size(); i++)
    std::fprintf(out_, "\r%s\033[K\n", lineOf(i).c_str());
}

// Status 0 gives the last text, even if a failure was reported on the way.
std::string FleetBoard::resultOf(const Port& p) {
  return p.status == 0 ? p.text : !p.failure.empty() ? p.failure : "Failed.";
}

JsonDocument FleetBoard::tableJson() const {
  std::lock_guard<std::mutex> lock(mutex_);
  JsonDocument ports = JsonDocument::array();
  for (const Port& p : ports_)
    ports.push_back({{"port", p.label},
                     {"status", p.status},
                     {"result", resultOf(p)},
                     {"seconds", std::round(p.seconds * 10) / 10}});
  return {{"ports", ports}};
}

void FleetBoard::printTable(std::FILE* out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Collected first, because the column must fit the longest result and its own heading before any
  // row is printed.
  std::vector<std::string> results;
  std::size_t resultWidth = std::string("RESULT").size();
  for (const Port& p : ports_) {
    std::string r = resultOf(p);
    resultWidth = std::max(resultWidth, r.size());
    results.push_back(r);
  }
  const int lw = int(std::max(labelWidth_, std::string("PORT").size()));
  const int rw = int(resultWidth);
  std::fprintf(out, "%-*s  %-*s  %s\n", lw, "PORT", rw, "RESULT", "ELAPSED");
  for (std::size_t i = 0; i < ports_.size(); i++)
    std::fprintf(out, "%-*s  %-*s  %5.1f s\n", lw, ports_[i].label.c_str(), rw, results[i].c_str(),
                 ports_[i].seconds);
  std::fflush(out);
}

}  // namespace tessaly
