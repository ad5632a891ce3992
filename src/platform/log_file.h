#ifndef TESSALY_PLATFORM_LOG_FILE_H
#define TESSALY_PLATFORM_LOG_FILE_H

#include <atomic>
#include <memory>
#include <string>

#include "link/exchange_log.h"

namespace tessaly {

// A text file that lines are appended to, each handed to the system as it
// comes, so that a log is complete up to the moment a program stops.
class TLogFile {
 public:
  TLogFile() = default;
  ~TLogFile();
  TLogFile(const TLogFile&) = delete;
  TLogFile& operator=(const TLogFile&) = delete;

  // Opens (creating) path for appending; false with the system's reason.
  bool open(const std::string& path, std::string& error);
  bool isOpen() const { return fd_ >= 0; }
  // Appends line and a line end. A write that fails (a full disk, the file
  // size limit) cuts the log there: later lines are dropped, the exchange
  // goes on, and cutReason() says why. Safe from several threads.
  void writeLine(const std::string& line);
  // The system's words for the write that cut the log ("File too large"),
  // or "" while it is whole.
  std::string cutReason() const;
  const std::string& path() const { return path_; }
  // An exchange log whose lines go to this file; none while the file is not open. The file
  // must outlive it.
  std::unique_ptr<TExchangeLog> newExchangeLog();

 private:
  int fd_ = -1;
  std::string path_;
  std::atomic<int> cutError_{0};
};

}  // namespace tessaly

#endif
