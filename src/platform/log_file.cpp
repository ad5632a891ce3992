/*
 * Appends text lines to a file straight through write(2), with no buffer in the program, and drops
 * everything after the first failed write until open() starts afresh.
 */
#include "platform/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessaly {

TLogFile::~TLogFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool TLogFile::open(const std::string& path, std::string& error) {
  if (fd_ >= 0) ::close(fd_);
  path_ = path;
  cutError_ = 0;
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd_ >= 0) return true;
  error = std::strerror(errno);
  return false;
}

void TLogFile::writeLine(const std::string& line) {
  if (fd_ < 0 || cutError_ != 0) return;
  // Joined first so that text and line end normally go out in one write, which O_APPEND puts at
  // the end of the file.
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Only the first reason counts; a line after a hole would read as whole.
      int none = 0;
      // A write that returns 0 sets no errno, so ENOSPC stands in; zero would mean the log is
      // whole.
      cutError_.compare_exchange_strong(none, n < 0 ? errno : ENOSPC);
      return;
    }
    done += std::size_t(n);
  }
}

std::string TLogFile::cutReason() const {
  const int error = cutError_;
  return error ? std::strerror(error) : "";
}

std::unique_ptr<TExchangeLog> TLogFile::newExchangeLog() {
  if (!isOpen()) return nullptr;
  return std::make_unique<TExchangeLog>([this](const std::string& line) { writeLine(line); });
}

}  // namespace tessaly
