#include "report/system_printer.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

#include "report/fd_stream_buf.h"

namespace tessaly {
namespace {

constexpr std::size_t kWordsKept = 4096;  // of each of lp's outputs
constexpr std::size_t kLineShown = 160;   // of the line the user is told
constexpr int kStopGraceMs = 1000;        // for lp to end on SIGTERM before SIGKILL

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

ssize_t readRetrying(int fd, void* data, std::size_t n) {
  ssize_t k;
  do k = ::read(fd, data, n);
  while (k < 0 && errno == EINTR);
  return k;
}

void setNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Reads what has arrived; closes fd at end of file or on an error.
void drain(int& fd, std::string& kept) {
  char buf[1024];
  while (fd >= 0) {
    const ssize_t k = readRetrying(fd, buf, sizeof buf);
    if (k > 0) {
      if (kept.size() < kWordsKept)
        kept.append(buf, std::min(std::size_t(k), kWordsKept - kept.size()));
      continue;
    }
    if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    closeFd(fd);
  }
}

pid_t reap(pid_t pid, int& status) {
  pid_t r;
  do r = waitpid(pid, &status, 0);
  while (r < 0 && errno == EINTR);
  return r;
}

// Only async-signal-safe calls between fork and exec. The three ends are moved above 2 first,
// so that none is overwritten when the program was started with 0, 1 or 2 closed.
[[noreturn]] void runSpooler(int input, int output, int errors, int statusPipe) {
  input = fcntl(input, F_DUPFD_CLOEXEC, 3);
  output = fcntl(output, F_DUPFD_CLOEXEC, 3);
  errors = fcntl(errors, F_DUPFD_CLOEXEC, 3);
  if (input < 0 || output < 0 || errors < 0 || dup2(input, STDIN_FILENO) < 0 ||
      dup2(output, STDOUT_FILENO) < 0 || dup2(errors, STDERR_FILENO) < 0) {
    const int error = errno;
    ssize_t ignored = write(statusPipe, &error, sizeof error);
    (void)ignored;
    _exit(127);
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGPIPE, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  char lp[] = "lp";
  char* const argv[] = {lp, nullptr};
  execvp(lp, argv);
  const int error = errno;
  ssize_t ignored = write(statusPipe, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

std::string spoolerLine(const std::string& text, bool last) {
  std::string chosen;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line;
    for (std::size_t i = begin; i < end; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c == '\t')
        line += ' ';
      else if (c >= 0x20 && c != 0x7f)
        line += char(c);
    }
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos) {
      line = line.substr(first, line.find_last_not_of(' ') - first + 1);
      chosen = line;
      if (!last) break;
    }
    begin = end + 1;
  }
  if (chosen.rfind("lp: ", 0) == 0) chosen.erase(0, 4);
  if (chosen.size() > kLineShown) {
    std::size_t cut = kLineShown;
    while (cut > 0 && (static_cast<unsigned char>(chosen[cut]) & 0xC0) == 0x80) --cut;
    chosen.resize(cut);
  }
  return chosen;
}

bool isDevicePath(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::weakly_canonical(path, ec);
  if (ec) p = fs::absolute(path, ec).lexically_normal();
  const std::string s = p.string();
  return s == "/dev" || s.rfind("/dev/", 0) == 0;
}

SystemPrinter::SystemPrinter(std::string prnPath) : path_(std::move(prnPath)) {}

SystemPrinter::~SystemPrinter() {
  if (state_ == SinkState::sending || child_ > 0)
    stop();
  else
    closeAll();
}

bool SystemPrinter::ready() {
  if (isOpen()) return true;
  openFailure_.clear();
  return path_.empty() ? startSpooler() : openFile();
}

bool SystemPrinter::openFile() {
  // A missing device is a printer that is not there; making a plain file in its place would
  // swallow the report and report success.
  const int create = isDevicePath(path_) ? 0 : O_CREAT;
  // Non-blocking: a FIFO nobody reads answers "not ready" instead of hanging, and a device
  // that is slow to take the report leaves the caller free to wait in send().
  fd_ =
      ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | create, 0666);
  if (fd_ < 0) openFailure_ = std::strerror(errno);
  return fd_ >= 0;
}

bool SystemPrinter::startSpooler() {
  int data[2], out[2], err[2], status[2];
  if (pipe2(data, O_CLOEXEC) < 0) return false;
  if (pipe2(out, O_CLOEXEC) < 0) {
    closeFd(data[0]);
    closeFd(data[1]);
    return false;
  }
  err[0] = err[1] = -1;
  if (pipe2(err, O_CLOEXEC) < 0 || pipe2(status, O_CLOEXEC) < 0) {
    for (int* p : {data, out, err}) {
      closeFd(p[0]);
      closeFd(p[1]);
    }
    return false;
  }
  const pid_t pid = fork();
  if (pid == 0) runSpooler(data[0], out[1], err[1], status[1]);
  closeFd(data[0]);
  closeFd(out[1]);
  closeFd(err[1]);
  closeFd(status[1]);
  // The status pipe closes on a successful exec; an errno arriving on it means lp did not start.
  int error = 0;
  const ssize_t k = pid < 0 ? -1 : readRetrying(status[0], &error, sizeof error);
  closeFd(status[0]);
  spoolerMissing_ = k == ssize_t(sizeof error) && error == ENOENT;
  if (k == ssize_t(sizeof error)) openFailure_ = std::strerror(error);
  if (k != 0) {
    closeFd(data[1]);
    closeFd(out[0]);
    closeFd(err[0]);
    int ignored;
    if (pid > 0) reap(pid, ignored);
    return false;
  }
  fd_ = data[1];
  out_ = out[0];
  err_ = err[0];
  for (int fd : {fd_, out_, err_}) setNonBlocking(fd);
  child_ = pid;
  return true;
}

void SystemPrinter::start(std::string bytes) {
  pending_ = std::move(bytes);
  sent_ = 0;
  writeFailed_ = false;
  outText_.clear();
  errText_.clear();
  message_.clear();
  state_ = isOpen() ? SinkState::sending : SinkState::failed;
}

void SystemPrinter::pump() {
  while (fd_ >= 0 && sent_ < pending_.size()) {
    const long k = writeSome(fd_, pending_.data() + sent_, pending_.size() - sent_);
    if (k > 0) {
      sent_ += std::size_t(k);
      continue;
    }
    if (k < 0 && errno == EINTR) continue;
    if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // A closed pipe (lp gave up) or a device error: nothing more can go.
    writeFailed_ = true;
    closeFd(fd_);
  }
  if (fd_ >= 0 && sent_ == pending_.size()) {
    // lp sees the end of the report here.
    if (::close(fd_) < 0 && errno != EINTR) writeFailed_ = true;
    fd_ = -1;
  }
  drain(out_, outText_);
  drain(err_, errText_);
  if (fd_ < 0 && out_ < 0 && err_ < 0) finish();
}

SinkState SystemPrinter::send(int waitMs) {
  if (state_ != SinkState::sending) return state_;
  pump();
  if (state_ != SinkState::sending || waitMs == 0) return state_;
  pollfd fds[3];
  nfds_t n = 0;
  if (fd_ >= 0) fds[n++] = pollfd{fd_, POLLOUT, 0};
  if (out_ >= 0) fds[n++] = pollfd{out_, POLLIN, 0};
  if (err_ >= 0) fds[n++] = pollfd{err_, POLLIN, 0};
  if (::poll(fds, n, waitMs) > 0) pump();
  return state_;
}

// Everything is closed; the verdict is lp's exit status and what it said.
void SystemPrinter::finish() {
  if (child_ <= 0) {
    state_ = writeFailed_ ? SinkState::failed : SinkState::done;
    return;
  }
  int status = 0;
  const pid_t r = reap(child_, status);
  child_ = -1;
  if (r < 0) {
    // ECHILD: someone else reaped it (SIGCHLD ignored); its verdict is lost, the bytes were sent.
    state_ = writeFailed_ ? SinkState::failed : SinkState::done;
    return;
  }
  const bool exited = WIFEXITED(status);
  if (exited && WEXITSTATUS(status) == 0 && !writeFailed_) {
    state_ = SinkState::done;
    message_ = spoolerLine(outText_, false);
    return;
  }
  // lp that ends with a reason has turned the job down (queue not accepting, no destination,
  // no scheduler); one that dies or ends without a word stopped midway.
  const std::string reason = spoolerLine(errText_, true);
  if (exited && WEXITSTATUS(status) != 0 && !reason.empty()) {
    state_ = SinkState::refused;
    message_ = reason;
  } else {
    state_ = SinkState::failed;
  }
}

void SystemPrinter::stop() {
  closeFd(fd_);
  if (child_ > 0) {
    kill(child_, SIGTERM);
    // Its error pipe closes when it ends; a poll on it waits without spinning.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopGraceMs);
    while (err_ >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            until - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) break;
      pollfd p{err_, POLLIN, 0};
      if (::poll(&p, 1, int(left)) > 0) drain(err_, errText_);
    }
    closeFd(out_);
    closeFd(err_);
    if (waitpid(child_, nullptr, WNOHANG) != child_) {
      kill(child_, SIGKILL);
      int ignored;
      reap(child_, ignored);
    }
    child_ = -1;
  }
  closeAll();
  state_ = SinkState::failed;
}

void SystemPrinter::closeAll() {
  closeFd(fd_);
  closeFd(out_);
  closeFd(err_);
  if (child_ > 0) {
    int ignored;
    reap(child_, ignored);
    child_ = -1;
  }
}

}  // namespace tessaly
