#pragma once
// An output stream buffer over a file descriptor that it does not own. A failed write (a full
// disk, a spooler that went away) makes the stream fail instead of raising SIGPIPE.
#include <streambuf>

namespace tessaly {

class FdStreamBuf : public std::streambuf {
 public:
  explicit FdStreamBuf(int fd = -1) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  FdStreamBuf(const FdStreamBuf&) = delete;
  FdStreamBuf& operator=(const FdStreamBuf&) = delete;

  // Points the buffer at another descriptor; pending bytes are dropped.
  void reset(int fd);

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();

  int fd_;
  bool failed_ = false;
  char buffer_[4096];
};

// Writes all n bytes, retrying on interruption and short writes. SIGPIPE is held back while
// writing, so a closed pipe shows as EPIPE. Returns false on any error.
bool writeAll(int fd, const char* data, std::size_t n);
// One write(2) with SIGPIPE held back the same way: the bytes written, or -1 with errno
// (EAGAIN on a full non-blocking descriptor, EPIPE on a closed pipe).
long writeSome(int fd, const char* data, std::size_t n);

}  // namespace tessaly
