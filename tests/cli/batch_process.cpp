/*
 * Starts a program with posix_spawn, collects its standard output and error through pipes, and
 * turns its end into one status number. A poll round moves whatever is ready into the two strings
 * and closes a pipe at its end of file; the waits repeat such rounds until their condition or
 * deadline. Once the child is reaped its pid is forgotten, so later signals and the destructor
 * leave that number alone.
 */
#include "batch_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as a wait without end.
int msLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? int(left) : 0;
}

}  // namespace

BatchProcess::~BatchProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    reap();
  }
}

bool BatchProcess::start(const std::string& program, const std::vector<std::string>& args) {
  int o[2], e[2];
  // Close-on-exec leaves the child just the copies made on 0, 1 and 2. If it also inherited the
  // write end of its own input pipe, it would never see end of file there.
  if (pipe2(o, O_CLOEXEC) != 0) return false;
  if (pipe2(e, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, o[1], 1);
  posix_spawn_file_actions_adddup2(&actions, e[1], 2);
  int in[2] = {-1, -1};
  if (pipeInput && pipe2(in, O_CLOEXEC) != 0) return false;
  if (pipeInput)
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // A bare name is looked up on PATH, as a shell would.
  const int r = program.find('/') == std::string::npos
                    ? posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ)
                    : posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop the child's ends: while it held a write end itself, reading the output
  // could never reach end of file.
  close(o[1]);
  close(e[1]);
  if (pipeInput) close(in[0]);
  inFd_ = in[1];
  outFd_ = o[0];
  errFd_ = e[0];
  if (r != 0) {
    pid_ = -1;
    return false;
  }
  return true;
}

bool BatchProcess::pump(int timeoutMs) {
  pollfd p[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
  if (outFd_ < 0 && errFd_ < 0) return false;
  const int r = poll(p, 2, timeoutMs);
  // An interrupted poll leaves revents at 0, so the round reads nothing and still returns true for
  // the caller to try again.
  if (r < 0 && errno != EINTR) return false;
  std::string* sinks[2] = {&out, &err};
  int* fds[2] = {&outFd_, &errFd_};
  for (int i = 0; i < 2; i++) {
    // A hang-up is read too: bytes may remain in the pipe, and only a read of 0 marks its end.
    // Poll skips a descriptor of -1.
    if (*fds[i] < 0 || !(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char buf[4096];
    const ssize_t n = read(*fds[i], buf, sizeof buf);
    if (n > 0) {
      sinks[i]->append(buf, std::size_t(n));
    } else if (n == 0 || errno != EINTR) {
      close(*fds[i]);
      *fds[i] = -1;
    }
  }
  return true;
}

bool BatchProcess::waitForError(const std::string& text, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (err.find(text) == std::string::npos) {
    const int left = msLeft(deadline);
    if (left == 0 || !pump(left)) return err.find(text) != std::string::npos;
  }
  return true;
}

bool BatchProcess::send(const std::string& text) {
  std::size_t done = 0;
  while (inFd_ >= 0 && done < text.size()) {
    // A pipe may take only part of the text, so writing resumes at the first unsent byte.
    const ssize_t n = write(inFd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return done == text.size();
}

void BatchProcess::closeInput() {
  if (inFd_ >= 0) close(inFd_);
  inFd_ = -1;
}

void BatchProcess::signal(int sig) {
  if (pid_ > 0) kill(pid_, sig);
}

bool BatchProcess::finish(int timeoutMs) {
  closeInput();
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  bool inTime = true;
  // The end of both pipes ends this loop, not the child's exit, so output still buffered in them
  // is not lost.
  while (outFd_ >= 0 || errFd_ >= 0) {
    const int left = msLeft(deadline);
    if (left == 0) {
      inTime = false;
      kill(pid_, SIGKILL);
      break;
    }
    pump(left);
  }
  reap();
  return inTime;
}

void BatchProcess::reap() {
  closeInput();
  if (outFd_ >= 0) close(outFd_);
  if (errFd_ >= 0) close(errFd_);
  outFd_ = errFd_ = -1;
  if (pid_ <= 0) return;
  int st = 0;
  while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {}
  // Follows the shell's convention: a child killed by SIGTERM (15) gives 143.
  status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
  pid_ = -1;
}

BatchResult runProgram(const std::string& program, const std::vector<std::string>& args,
                       int timeoutMs) {
  BatchProcess p;
  if (!p.start(program, args)) return {-1, "", "cannot start " + program};
  p.finish(timeoutMs);
  return {p.status, p.out, p.err};
}
