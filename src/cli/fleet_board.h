#pragma once
// Several transfers at once on standard error: on a terminal that moves its cursor one line per
// port, redrawn in place, with each port's notes (its backup's name) printed above the lines,
// where they stay; otherwise plain lines, each naming its port. At the end, a table of the
// results.
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cli/json_output.h"
#include "cli/transfer_progress.h"

namespace tessaly {

class FleetBoard {
 public:
  // labels name the ports ("COM2 (/dev/ttyUSB1)"); width is the terminal's.
  FleetBoard(std::FILE* out, bool terminal, std::vector<std::string> labels, int width);
  ~FleetBoard();
  FleetBoard(const FleetBoard&) = delete;
  FleetBoard& operator=(const FleetBoard&) = delete;

  // The progress of port i; safe to use from the thread of its transfer.
  TransferProgress& progress(std::size_t i);
  // A message of port i (a failure): shown in place of its progress.
  void message(std::size_t i, const std::string& text);
  // Port i's transfer ended with status after seconds.
  void done(std::size_t i, int status, double seconds);
  // Port, result and elapsed time of every port.
  void printTable(std::FILE* out) const;
  // The same as JSON: {"ports": [{"port", "status", "result", "seconds"}, ...]}.
  JsonDocument tableJson() const;

 private:
  class Line;
  struct Port {
    std::string label;
    std::string title;
    int total = 1;
    int done = 0;
    int shown = -1;  // percent drawn last
    bool inPhase = false;
    std::string text;     // what ended the last phase, or the last message
    std::string failure;  // the last message
    int status = -1;
    double seconds = 0;
  };

  void begin(std::size_t i, const std::string& title, int total);
  void step(std::size_t i);
  void say(std::size_t i, const std::string& text);
  void note(std::size_t i, const std::string& text);
  void interrupt(std::size_t i);
  // With the lock held: the text of port i's line, that line redrawn, or every line.
  std::string lineOf(std::size_t i);
  void draw(std::size_t i);
  void drawAll();
  static std::string resultOf(const Port& p);

  std::FILE* out_;
  bool terminal_;
  int width_;
  std::size_t labelWidth_ = 0;
  std::size_t titleWidth_ = 0;  // of the longest phase title so far, so the bars line up
  mutable std::mutex mutex_;
  std::vector<Port> ports_;
  std::vector<std::unique_ptr<Line>> lines_;
};

}  // namespace tessaly
