// Start-up figures of the program on a terminal: time to the first complete screen, resident
// memory once started, and processor time while it sits idle.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screen/screen_session.h"

namespace {

using Clock = std::chrono::steady_clock;

long statusKb(pid_t pid, const std::string& key) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(f, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
  return -1;
}

long cpuTicks(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string s;
  std::getline(f, s);
  std::istringstream in(s.substr(s.rfind(')') + 2));
  std::string field;
  long user = 0, system = 0;
  for (int i = 3; i <= 15 && in >> field; ++i) {
    if (i == 14) user = std::stol(field);
    if (i == 15) system = std::stol(field);
  }
  return user + system;
}

bool complete(const screen::ScreenSession& s) {
  return s.find(1, "File(F)") && s.find(1, "*NEW") && s.find(25, "F1") && s.find(24, "\u2592");
}

// What the terminal answers of the program's start-up questions.
enum class Answers { all, emulatorOnly, none };

// Milliseconds from the start of the process to its first complete screen.
double timeToScreen(const std::string& program, Answers answers, const std::string& term) {
  screen::ProgramHome home{program};
  screen::ScreenSession::Options o;
  o.answerProbes = answers == Answers::all;
  o.silent = answers == Answers::none;
  if (!term.empty()) o.env["TERM"] = term;
  const auto t0 = Clock::now();
  screen::ScreenSession s{home.program(), o};
  while (!complete(s) && Clock::now() - t0 < std::chrono::seconds(5)) s.settle(1, 5);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  s.send(screen::key::kAltX);
  s.waitExit();
  return ms;
}

void startupRow(const char* label, const std::string& program, Answers answers,
                const std::string& term = "") {
  std::vector<double> t;
  for (int i = 0; i < 15; ++i) t.push_back(timeToScreen(program, answers, term));
  std::sort(t.begin(), t.end());
  std::printf("%-52s median %6.1f ms   max %6.1f ms\n", label, t[t.size() / 2], t.back());
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string program = argc > 1 ? argv[1] : ZQ481_PROGRAM;  // another build to compare
  std::printf("bench_startup: %s\n", program.c_str());
  // The program asks for an answerback text, the terminal's identity and its palette; each
  // question the terminal leaves unanswered must not hold up the first screen.
  startupRow("first complete screen, xterm answering all", program, Answers::all);
  startupRow("  without answerback and palette", program, Answers::emulatorOnly);
  startupRow("  answering nothing", program, Answers::none);
  startupRow("  answering nothing, TERM=xterm-256color", program, Answers::none, "xterm-256color");
  startupRow("  answering nothing, TERM=vt100", program, Answers::none, "vt100");
  startupRow("  answering nothing, TERM=linux", program, Answers::none, "linux");

  screen::ProgramHome home{program};
  screen::ScreenSession::Options o;
  o.args = {"--no-terminal-data-request"};
  screen::ScreenSession s{home.program(), o};
  s.waitFor("*NEW", 5000);
  s.settle(300);
  std::printf("%-52s %6ld kB (peak %ld kB)\n", "resident memory after start-up",
              statusKb(s.pid(), "VmRSS"), statusKb(s.pid(), "VmHWM"));
  const long before = cpuTicks(s.pid());
  const auto t0 = Clock::now();
  s.settle(10000, 10000);
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  const double cpu = double(cpuTicks(s.pid()) - before) / double(sysconf(_SC_CLK_TCK));
  std::printf("%-52s %6.2f %% of one core (%.2f s of CPU in %.1f s)\n", "processor while idle",
              100.0 * cpu / seconds, cpu, seconds);
  s.send(screen::key::kAltX);
  return s.waitExit() == 0 ? 0 : 1;
}
