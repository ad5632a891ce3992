/*
 * Writes bytes to a descriptor and turns a closed pipe into an ordinary error. writeAll and
 * writeSome each hold a SigpipeGuard around write(2). FdStreamBuf gathers characters in its buffer
 * and hands them to writeAll through drain, when the buffer is full or the stream is flushed. Once
 * a write has failed it stays failed until reset.
 */
#include "report/fd_stream_buf.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace tessaly {
namespace {

// Blocks SIGPIPE for this thread while alive; a SIGPIPE raised meanwhile by our own write is
// taken off the pending set before the old mask returns, so it is never delivered.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigset_t pending;
    sigemptyset(&pending);
    // A SIGPIPE already pending before our write is not ours, and the destructor must leave it
    // there.
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGPIPE);
    blocked_ = pthread_sigmask(SIG_BLOCK, &block, &old_) == 0;
  }
  SigpipeGuard(const SigpipeGuard&) = delete;
  SigpipeGuard& operator=(const SigpipeGuard&) = delete;

  ~SigpipeGuard() {
    if (!blocked_) return;
    if (raised_ && !wasPending_) {
      sigset_t pipeSet;
      sigemptyset(&pipeSet);
      sigaddset(&pipeSet, SIGPIPE);
      const timespec zero{0, 0};
      // The zero timeout makes this return at once when no signal is pending; only an interrupted
      // call is repeated.
      while (sigtimedwait(&pipeSet, nullptr, &zero) == -1 && errno == EINTR) {}
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

  void noteEpipe() { raised_ = true; }

 private:
  sigset_t old_;
  bool blocked_ = false;
  bool wasPending_ = false;
  bool raised_ = false;
};

}  // namespace

long writeSome(int fd, const char* data, std::size_t n) {
  if (fd < 0) {
    errno = EBADF;
    return -1;
  }
  ssize_t k;
  int error;
  {
    SigpipeGuard guard;
    k = ::write(fd, data, n);
    error = errno;
    if (k < 0 && error == EPIPE) guard.noteEpipe();
  }
  errno = error;  // the guard's own calls may have changed it
  return k < 0 ? -1L : long(k);
}

bool writeAll(int fd, const char* data, std::size_t n) {
  if (fd < 0) return false;
  SigpipeGuard guard;
  while (n > 0) {
    const ssize_t k = ::write(fd, data, n);
    if (k < 0) {
      if (errno == EINTR) continue;
      if (errno == EPIPE) guard.noteEpipe();
      return false;
    }
    // After a short write, go on with the rest: if 1000 of 4096 bytes were taken, 3096 remain.
    data += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

void FdStreamBuf::reset(int fd) {
  fd_ = fd;
  failed_ = false;
  setp(buffer_, buffer_ + sizeof buffer_);
}

bool FdStreamBuf::drain() {
  if (failed_) return false;
  const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
  if (n > 0 && !writeAll(fd_, pbase(), n)) failed_ = true;
  // The buffer is emptied after a failure too, so the bytes of a partly written block are not sent
  // twice.
  setp(buffer_, buffer_ + sizeof buffer_);
  return !failed_;
}

FdStreamBuf::int_type FdStreamBuf::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  // An eof argument asks only for the flush; otherwise c goes into the room that drain has just
  // made.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int FdStreamBuf::sync() { return drain() ? 0 : -1; }

}  // namespace tessaly
