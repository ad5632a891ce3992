#pragma once
// The printer: the file or device named by PRN= in the settings file (appended to), or else the
// system's print service through lp found on PATH (its destination is lp's own choice:
// LPDEST, PRINTER, the default printer). lp's output and errors come back through pipes, never
// onto the terminal the screen is drawn on.
#include <string>
#include <sys/types.h>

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
  void start(std::string bytes) override;
  SinkState send(int waitMs) override;
  void stop() override;
  std::string message() const override { return message_; }

  bool isOpen() const { return fd_ >= 0; }
  // The last ready() found no lp to start: the print service's client is not installed.
  bool spoolerMissing() const { return spoolerMissing_; }
  // Why the last ready() could not open the printer, in the system's words ("No such file or
  // directory"); empty when it did, or when the system gave no reason.
  std::string openFailure() const { return openFailure_; }

 private:
  bool openFile();
  bool startSpooler();
  void pump();
  void finish();
  void closeAll();

  std::string path_;
  int fd_ = -1;   // the report goes here
  int out_ = -1;  // lp's standard output
  int err_ = -1;  // lp's standard error
  pid_t child_ = -1;
  std::string pending_;
  std::size_t sent_ = 0;
  bool writeFailed_ = false;
  bool spoolerMissing_ = false;
  std::string outText_, errText_, message_, openFailure_;
  SinkState state_ = SinkState::done;
};

// The line a spooler's words come down to: the first (output) or last (errors) line with
// text, without "lp: " and control characters, cut to a length a message box can show.
std::string spoolerLine(const std::string& text, bool last);

// True when path names something inside /dev, where the printer is never created as a file.
bool isDevicePath(const std::string& path);

}  // namespace tessaly
