// A full Program to Radio and a full Read from Radio from the menu of the real program against
// zq481-radio --pace: how close each comes to the time its bytes need on a 9600-baud wire, and
// how much CPU the program takes meanwhile.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "data/kve_data.h"
#include "radio_process/radio_process.h"
#include "screen/screen_session.h"
#include "wire_time.h"

namespace {

using tessaly::TRadioProcess;

using tessaly::wire::kReadBlocks;
using tessaly::wire::kWriteBlocks;
constexpr double kRatioTarget = 1.05;
constexpr double kCpuTarget = 0.05;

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

bool measure(screen::ScreenSession& s, const char* name, char item, const char* title,
             const char* done, double wireLimit) {
  s.send(screen::key::alt('t'));
  s.send(std::string(1, item));
  if (!s.waitFor(title) || !s.waitFor("2.")) {
    std::printf("%-6s the window did not open\n", name);
    return false;
  }
  const double cpuStart = cpuSeconds(s.pid());
  const double start = now();
  s.send(screen::key::kEnter);
  const bool ok = s.waitFor(done, 60000);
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

}  // namespace

int main() {
  screen::ProgramHome home{ZQ481_PROGRAM};
  tessaly::TKVEData config;
  std::strcpy(config.commonData.cloningChannel.rxFrequency, "150.00000");
  for (int i = 0; i < 100; ++i) {
    std::snprintf(config.systemData.channel[i].rxFrequency, 10, "%09.5f", 140.0 + i * 0.125);
    std::snprintf(config.systemData.channel[i].txFrequency, 10, "%09.5f", 140.0 + i * 0.125);
  }
  config.directory = home.dir();
  if (config.write(home.path("zq481.DEF")) != 1) return 2;
  home.write("zq481.INI", "COM1=" + home.path("radio") + "\nBACKUP=off\n");

  TRadioProcess radio{ZQ481_RADIO};
  if (!radio.start({"--pace", "--link", home.path("radio"), "--image", home.path("radio.img"),
                    "--log", "/dev/null"})) {
    std::fprintf(stderr, "bench_transfer: cannot start %s\n", ZQ481_RADIO);
    return 2;
  }
  screen::ScreenSession::Options o;
  o.args = {"--no-terminal-data-request"};
  o.cwd = home.dir();
  screen::ScreenSession s{home.program(), o};
  if (!s.waitFor("Transfer(T)", 10000)) return 2;
  s.settle();

  std::printf("bench_transfer: %d-block write and %d-block read from the menu at 9600 baud\n",
              kWriteBlocks, kReadBlocks);
  bool met =
      measure(s, "write", 'p', "Program to Radio", "Completed writing in.", tessaly::wire::kWrite);
  met =
      measure(s, "read", 'r', "Read from Radio", "Completed reading out.", tessaly::wire::kRead) &&
      met;
  radio.stop();
  return met ? 0 : 1;
}
