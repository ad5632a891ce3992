// Parse time of hostile help lines: thousands of '{' that are no reference, and many links.
#include <chrono>
#include <cstdio>
#include <string>

#include "state/help_file.h"

namespace {

// Times parseHelpLine on single long lines and prints the fastest of five runs, the one least
// disturbed by other processes.
void measure(const char* name, const std::string& line) {
  using Clock = std::chrono::steady_clock;
  const int rounds = 5;
  double best = 1e9;
  std::size_t shown = 0;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = Clock::now();
    // Adding up and printing the text length keeps the parse from being optimized away; divided by
    // rounds, it is the length from one parse.
    shown += tessaly::parseHelpLine(line).text.size();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::printf("%-34s %7zu bytes  best of %d: %9.3f ms  (%zu)\n", name, line.size(), rounds, best,
              shown / rounds);
}

}  // namespace

int main() {
  measure("20000 unmatched '{'", std::string(20000, '{'));
  measure("20000 '{' closed without ':'", std::string(20000, '{') + "x}");
  measure("20000 '{' closed by a long non-number",
          std::string(20000, '{') + "x:" + std::string(20000, '1') + "a}");
  std::string links;
  // Five characters each, so the line is 25000 bytes long.
  for (int i = 0; i < 5000; ++i) links += "{a:1}";
  measure("5000 links", links);
  return 0;
}
