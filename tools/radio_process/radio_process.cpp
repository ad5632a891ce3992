/*
 * Runs the simulator as a child with its stdout on a pipe, which carries both signals needed here:
 * the first line is the device path, and end of file means the child has ended. start() sets pid
 * and output, and reap() resets both after collecting the exit status, so a positive pid means a
 * child still has to be waited for. stop() and a successful waitExit() both finish in reap(),
 * after which start() can be used again.
 */
#include "radio_process/radio_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace tessaly {

namespace {

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // Clamped at 0 because poll() takes a negative timeout as "wait for ever".
  return left.count() > 0 ? int(left.count()) : 0;
}

}  // namespace

TRadioProcess::TRadioProcess(std::string path) : program{std::move(path)} {}

TRadioProcess::~TRadioProcess() { stop(); }

bool TRadioProcess::start(const std::vector<std::string>& args, int timeoutMs) {
  int fds[2];
  if (pid > 0 || pipe2(fds, O_CLOEXEC) != 0) return false;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate on descriptor 1 loses close-on-exec, while both original pipe ends vanish at
  // exec.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const int r = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child must hold the only write end, or end of file would never arrive here.
  close(fds[1]);
  if (r != 0) {
    pid = -1;
    close(fds[0]);
    return false;
  }
  output = fds[0];

  // The first line is the device path.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  device.clear();
  for (;;) {
    pollfd p{output, POLLIN, 0};
    if (poll(&p, 1, msLeft(deadline)) <= 0) break;
    char c;
    if (read(output, &c, 1) != 1) break;
    if (c == '\n') return !device.empty();
    device += c;
  }
  stop();
  return false;
}

const std::string& TRadioProcess::devicePath() const { return device; }

bool TRadioProcess::waitExit(int timeoutMs) {
  if (pid <= 0) return true;
  // The simulator writes nothing more on stdout: end of file is its exit.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    pollfd p{output, POLLIN, 0};
    const int r = poll(&p, 1, msLeft(deadline));
    if (r < 0 && errno == EINTR) continue;
    // On a timeout the child stays running and uncollected, so stop() can still end it.
    if (r <= 0) return false;
    char c;
    if (read(output, &c, 1) <= 0) break;
  }
  reap();
  return true;
}

void TRadioProcess::stop() {
  if (pid > 0) {
    kill(pid, SIGTERM);
    reap();
  }
}

int TRadioProcess::exitStatus() const { return status; }

void TRadioProcess::reap() {
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR)
    ;
  // A child killed by stop()'s SIGTERM has no exit code and gives -1.
  status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  pid = -1;
  if (output >= 0) close(output);
  output = -1;
}

}  // namespace tessaly
