// A full Program to Radio and a full Read from Radio from the menu of the real program against
// zq481-radio --pace: how close each comes to the time its bytes need on a 9600-baud wire, and
// how much CPU the program takes meanwhile; then how soon Cancel is answered during a write, and
// how soon a stop from outside ends the program while the radio is silent.
// Usage: bench_transfer [zq481 [zq481-radio [radio-log]]]: the built ones and no log by default;
// another build's program is measured with the same yardstick, and the radio's log shows what
// went over the wire.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/kve_data.h"
#include "radio_process/radio_process.h"
#include "screen/screen_session.h"
#include "wire_time.h"

namespace {

using tessaly::TRadioProcess;

using tessaly::wire::kReadBlocks;
using tessaly::wire::kWriteBlocks;
constexpr double kRatioTarget = 1.01;
constexpr double kCpuTarget = 0.02;
constexpr double kCancelTarget = 0.100;
constexpr double kStopTarget = 0.100;
constexpr int kCancels = 5;

// User and system time of a process so far, from /proc.
double cpuSeconds(pid_t pid) {
  std::ifstream in{"/proc/" + std::to_string(pid) + "/stat"};
  std::string stat{std::istreambuf_iterator<char>(in), {}};
  // Fields after the command name, which is in parentheses and may hold blanks.
  std::istringstream rest{stat.substr(stat.rfind(')') + 2)};
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// As waitFor, but looking at the screen as soon as the program's output pauses, so that the
// figure is the program's rather than the harness's.
bool waitClosely(screen::ScreenSession& s, const char* text, int ms) {
  for (const double end = now() + ms / 1000.0; s.screen().find(text) == std::string::npos;) {
    if (now() > end) return false;
    s.settle(3, 10);
  }
  return true;
}

bool openWindow(screen::ScreenSession& s, const char* name, char item, const char* title) {
  s.send(screen::key::alt('t'));
  s.send(std::string(1, item));
  if (s.waitFor(title) && s.waitFor("2.")) return true;
  std::printf("%-6s the window did not open\n", name);
  return false;
}

bool measure(screen::ScreenSession& s, const char* name, char item, const char* title,
             const char* done, double wireLimit) {
  if (!openWindow(s, name, item, title)) return false;
  const double cpuStart = cpuSeconds(s.pid());
  const double start = now();
  s.send(screen::key::kEnter);
  const bool ok = waitClosely(s, done, 60000);
  const double elapsed = now() - start;
  const double cpu = cpuSeconds(s.pid()) - cpuStart;
  const double ratio = elapsed / wireLimit, share = cpu / elapsed;
  const bool met = ok && ratio <= kRatioTarget && share <= kCpuTarget;
  std::printf(
      "%-6s elapsed %.3f s, wire-time limit %.3f s, ratio %.4f (target <= %.2f), "
      "program CPU %.2f s = %.2f %% (target <= %.0f %%)%s\n",
      name, elapsed, wireLimit, ratio, kRatioTarget, cpu, 100 * share, 100 * kCpuTarget,
      !ok   ? "  TRANSFER FAILED"
      : met ? "  ok"
            : "  MISSED");
  s.send(screen::key::kEsc);
  s.waitGone(title);
  return met;
}

// Cancel (Enter on the focused button) during a write, answered with Cancel in the question so
// that the write goes on: from the key to the question on the screen. An upper bound: the
// harness first waits until the program has read the key and its answer has paused.
bool measureCancel(screen::ScreenSession& s) {
  if (!openWindow(s, "cancel", 'p', "Program to Radio")) return false;
  s.send(screen::key::kEnter);
  std::vector<double> took;
  for (int i = 0; i < kCancels; ++i) {
    if (!waitClosely(s, ">>>", 10000)) break;
    // Past the harness's pause after the last Esc, so that the key goes out at once.
    for (const double until = now() + 0.45; now() < until;) s.settle(20, 50);
    const double start = now();
    s.send(screen::key::kEnter);
    if (!waitClosely(s, "Is processing discontinued?", 5000)) break;
    took.push_back(now() - start);
    s.send(screen::key::kEsc);
    if (!s.waitGone("Is processing discontinued?")) break;
  }
  const bool ended = s.waitFor("Completed writing in.", 60000);
  s.send(screen::key::kEsc);
  s.waitGone("Program to Radio");
  if (took.size() != std::size_t(kCancels) || !ended) {
    std::printf("cancel the question did not come or go\n");
    return false;
  }
  std::sort(took.begin(), took.end());
  const bool met = took.back() <= kCancelTarget;
  std::printf(
      "cancel question shown after %.0f ms median, %.0f ms at most, of %d (target <= %.0f ms)%s\n",
      1000 * took[took.size() / 2], 1000 * took.back(), kCancels, 1000 * kCancelTarget,
      met ? "  ok" : "  MISSED");
  return met;
}

// SIGTERM during a write while the radio is silent, from the signal to the program's exit: the
// transfer must not wait out the radio. An upper bound, as the harness looks every 20 ms.
bool measureStop(screen::ProgramHome& home, const char* program, const char* radioProgram) {
  TRadioProcess radio{radioProgram};
  if (!radio.start({"--fault", "silent:0x0400:3", "--link", home.path("silent"), "--log",
                    home.path("silent.log")})) {
    std::printf("stop   cannot start the radio\n");
    return false;
  }
  home.write("zq481.INI", "COM1=" + home.path("silent") + "\nBACKUP=off\n");
  screen::ScreenSession::Options o;
  o.args = {"--no-terminal-data-request"};
  o.cwd = home.dir();
  screen::ScreenSession s{program, o};
  if (!s.waitFor("Transfer(T)", 10000) || !openWindow(s, "stop", 'p', "Program to Radio"))
    return false;
  s.send(screen::key::kEnter);
  // The request for the silent block is out: the program waits on the radio.
  for (const double end = now() + 30;
       home.read("silent.log").find("write 0400") == std::string::npos;) {
    if (now() > end) {
      std::printf("stop   the write did not reach the silent block\n");
      return false;
    }
    s.settle(20, 50);
  }
  s.settle(100, 200);
  const double start = now();
  kill(s.pid(), SIGTERM);
  const int status = s.waitExit(10000);
  const double took = now() - start;
  const bool met = status == 143 && took <= kStopTarget;
  std::printf("stop   program ended %.0f ms after SIGTERM, exit %d (target <= %.0f ms)%s\n",
              1000 * took, status, 1000 * kStopTarget, met ? "  ok" : "  MISSED");
  return met;
}

}  // namespace

int main(int argc, char* argv[]) {
  // An empty argument stands for the default.
  auto arg = [&](int n, const char* otherwise) {
    return argc > n && *argv[n] ? argv[n] : otherwise;
  };
  const char* program = arg(1, ZQ481_PROGRAM);
  const char* radioProgram = arg(2, ZQ481_RADIO);
  const char* radioLog = arg(3, "/dev/null");
  screen::ProgramHome home{program};
  tessaly::TKVEData config;
  std::strcpy(config.commonData.cloningChannel.rxFrequency, "150.00000");
  for (int i = 0; i < 100; ++i) {
    std::snprintf(config.systemData.channel[i].rxFrequency, 10, "%09.5f", 140.0 + i * 0.125);
    std::snprintf(config.systemData.channel[i].txFrequency, 10, "%09.5f", 140.0 + i * 0.125);
  }
  config.directory = home.dir();
  if (config.write(home.path("zq481.DEF")) != 1) return 2;
  home.write("zq481.INI", "COM1=" + home.path("radio") + "\nBACKUP=off\n");

  TRadioProcess radio{radioProgram};
  if (!radio.start({"--pace", "--link", home.path("radio"), "--image", home.path("radio.img"),
                    "--log", radioLog})) {
    std::fprintf(stderr, "bench_transfer: cannot start %s\n", radioProgram);
    return 2;
  }
  screen::ScreenSession::Options o;
  o.args = {"--no-terminal-data-request"};
  o.cwd = home.dir();
  screen::ScreenSession s{home.program(), o};
  if (!s.waitFor("Transfer(T)", 10000)) return 2;
  s.settle();

  std::printf("bench_transfer: %d-block write and %d-block read from the menu at 9600 baud, %s\n",
              kWriteBlocks, kReadBlocks, program);
  bool met =
      measure(s, "write", 'p', "Program to Radio", "Completed writing in.", tessaly::wire::kWrite);
  met =
      measure(s, "read", 'r', "Read from Radio", "Completed reading out.", tessaly::wire::kRead) &&
      met;
  met = measureCancel(s) && met;
  radio.stop();
  met = measureStop(home, home.program().c_str(), radioProgram) && met;
  return met ? 0 : 1;
}
