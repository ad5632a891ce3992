// PgDn through all 100 channels of the System Data form on the real program: per step, the
// program's own CPU time (from the scheduler's account of it) and the time until the next
// channel's caption is on the screen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "screen/screen_session.h"

namespace {

// CPU time the process has run, in nanoseconds.
long long cpuNs(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = 0;
  f >> ns;
  return ns;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main() {
  using Clock = std::chrono::steady_clock;
  screen::ProgramHome home{ZQ481_PROGRAM};
  screen::ScreenSession::Options o;
  o.cwd = home.dir();
  o.env = {{"HOME", home.dir()}};
  screen::ScreenSession s{home.program(), o};
  if (!s.waitFor("File(F)", 10000)) return 1;
  s.send(screen::key::alt('e'));
  s.send("s");
  if (!s.waitFor("Channel 00", 5000)) return 1;
  s.settle(200, 2000);

  // The idle program's own CPU, to tell it from the steps'.
  const long long idle0 = cpuNs(s.pid());
  const auto i0 = Clock::now();
  s.settle(1000, 1000);
  const double idleMsPerS = double(cpuNs(s.pid()) - idle0) / 1e6 /
                            std::chrono::duration<double>(Clock::now() - i0).count();

  // A key that only moves the focus, for the toolkit's own cost of one key and its update.
  std::vector<double> tabMs;
  for (int i = 0; i < 30; ++i) {
    s.settle(150, 1000);
    const long long c0 = cpuNs(s.pid());
    s.send(i % 2 ? screen::key::kUp : screen::key::kDown);
    s.settle(30, 1000);
    tabMs.push_back(double(cpuNs(s.pid()) - c0) / 1e6);
  }

  std::vector<double> cpuMs, wallMs;
  for (int n = 1; n <= 100; ++n) {
    char caption[16];
    std::snprintf(caption, sizeof caption, "Channel %02d", n % 100);
    s.settle(150, 1000);  // past the harness's pause after an escape sequence
    const long long cpu0 = cpuNs(s.pid());
    const auto t0 = Clock::now();
    s.send(screen::key::kPgDn);
    if (!s.waitFor(caption, 5000)) {
      std::fprintf(stderr, "no %s\n", caption);
      return 1;
    }
    wallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    s.settle(30, 1000);  // whatever the step still draws counts for it
    cpuMs.push_back(double(cpuNs(s.pid()) - cpu0) / 1e6);
  }
  double total = 0;
  for (double c : cpuMs) total += c;
  std::printf("System Data form, PgDn through 100 channels\n");
  std::printf(
      "  program CPU per step: median %.2f ms, max %.2f ms, total %.1f ms (target < 5 ms)\n",
      median(cpuMs), *std::max_element(cpuMs.begin(), cpuMs.end()), total);
  std::printf("  for comparison, Down/Up (focus move only): median %.2f ms CPU\n", median(tabMs));
  std::printf("  idle program: %.2f ms CPU per second\n", idleMsPerS);
  std::printf(
      "  key to caption on screen: median %.1f ms (includes the harness's 15 ms of quiet)\n",
      median(wallMs));
  s.send(screen::key::kEsc);
  s.send(screen::key::kAltX);
  s.waitExit(3000);
  return 0;
}
