#include "report/system_printer.h"

#include <cerrno>
#include <utility>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly {
namespace {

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

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void runSpooler(int input, int errorPipe) {
  if (input == STDIN_FILENO) {
    fcntl(input, F_SETFD, 0);
  } else {
    dup2(input, STDIN_FILENO);
  }
  // lp reports the request id and its errors on the terminal the screen is drawn on.
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGPIPE, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  char lp[] = "lp";
  char silent[] = "-s";
  char* const argv[] = {lp, silent, nullptr};
  execvp(lp, argv);
  const int error = errno;
  ssize_t ignored = write(errorPipe, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

SystemPrinter::SystemPrinter(std::string prnPath) : path_(std::move(prnPath)), out_(&buf_) {}

SystemPrinter::~SystemPrinter() { close(); }

bool SystemPrinter::ready() {
  if (isOpen()) return true;
  out_.clear();
  buf_.reset(-1);
  if (!(path_.empty() ? startSpooler() : openFile())) return false;
  buf_.reset(fd_);
  return true;
}

bool SystemPrinter::openFile() {
  // Non-blocking only for the open: a FIFO nobody reads must answer "not ready", not hang.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC,
               0666);
  if (fd_ < 0) return false;
  const int flags = fcntl(fd_, F_GETFL);
  if (flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    closeFd(fd_);
    return false;
  }
  return true;
}

bool SystemPrinter::startSpooler() {
  int data[2];
  int status[2];
  if (pipe2(data, O_CLOEXEC) < 0) return false;
  if (pipe2(status, O_CLOEXEC) < 0) {
    closeFd(data[0]);
    closeFd(data[1]);
    return false;
  }
  const pid_t pid = fork();
  if (pid == 0) runSpooler(data[0], status[1]);
  closeFd(data[0]);
  closeFd(status[1]);
  if (pid < 0) {
    closeFd(data[1]);
    closeFd(status[0]);
    return false;
  }
  // The status pipe closes on a successful exec; an errno arriving on it means lp did not start.
  int error = 0;
  const ssize_t k = readRetrying(status[0], &error, sizeof error);
  closeFd(status[0]);
  if (k != 0) {
    closeFd(data[1]);
    int ignored;
    while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {}
    return false;
  }
  fd_ = data[1];
  child_ = pid;
  return true;
}

bool SystemPrinter::close() {
  if (!isOpen()) return true;
  out_.flush();
  bool ok = !out_.fail();
  if (::close(fd_) < 0 && errno != EINTR) ok = false;
  fd_ = -1;
  buf_.reset(-1);
  if (child_ > 0) {
    int status = 0;
    pid_t r;
    do r = waitpid(child_, &status, 0);
    while (r < 0 && errno == EINTR);
    // ECHILD: someone else reaped it (SIGCHLD ignored); its verdict is lost, the bytes were sent.
    if (r == child_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ok = false;
    child_ = -1;
  }
  return ok;
}

}  // namespace tessaly
