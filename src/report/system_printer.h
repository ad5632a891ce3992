#pragma once
// The printer: the file or device named by PRN= in the settings file (appended to), or else the
// system's print service through lp found on PATH (its destination is lp's own choice:
// LPDEST, PRINTER, the default printer).
#include <ostream>
#include <string>
#include <sys/types.h>

#include "report/fd_stream_buf.h"
#include "report/printer_sink.h"

namespace tessaly {

class SystemPrinter : public PrinterSink {
 public:
  // An empty path means the spooler.
  explicit SystemPrinter(std::string prnPath);
  ~SystemPrinter() override;
  SystemPrinter(const SystemPrinter&) = delete;
  SystemPrinter& operator=(const SystemPrinter&) = delete;

  bool ready() override;
  std::ostream& stream() override { return out_; }
  bool close() override;

  bool isOpen() const { return fd_ >= 0; }

 private:
  bool openFile();
  bool startSpooler();

  std::string path_;
  int fd_ = -1;
  pid_t child_ = -1;
  FdStreamBuf buf_;
  std::ostream out_;
};

}  // namespace tessaly
