#pragma once
// Exit statuses of the batch jobs, and how their messages reach standard error.
#include <functional>
#include <string>

namespace tessaly {

enum BatchStatus : int {
  batchOk = 0,
  batchFailed = 1,
  batchUsage = 2,
  batchNotVerified = 3,    // written whole, but the radio did not answer the read-back
  batchInterrupted = 130,  // a signal stopped the job; runBatch answers 128 + the signal
};

// diff and verify answer as diff(1) does.
enum CompareStatus : int {
  compareSame = 0,
  compareDifferent = 1,
  compareTrouble = 2,  // a side could not be read, or the transfer failed
};

// "zq481: text" on standard error. A message of several lines (the screen shows them in a box)
// is put on one line, so that scripts can grep it; control bytes are shown as \x1b.
void reportError(const std::string& text);
std::string oneLine(std::string text);
// "zq481: subject: text".
void reportError(const std::string& subject, const std::string& text);

// While it lives, this thread's messages go to sink (without the "zq481: ") instead of standard
// error: a radio among several shows its messages on its own line.
class ScopedReportSink {
 public:
  explicit ScopedReportSink(std::function<void(const std::string&)> sink);
  ~ScopedReportSink();
  ScopedReportSink(const ScopedReportSink&) = delete;
  ScopedReportSink& operator=(const ScopedReportSink&) = delete;

 private:
  std::function<void(const std::string&)> sink_;
  std::function<void(const std::string&)>* previous_;
};

// While it lives, remembers the last message of this thread, which still goes where it would
// have gone: the failure a record keeps for a radio.
class ScopedReportCapture {
 public:
  ScopedReportCapture();
  ~ScopedReportCapture();
  ScopedReportCapture(const ScopedReportCapture&) = delete;
  ScopedReportCapture& operator=(const ScopedReportCapture&) = delete;

  const std::string& last() const { return last_; }

 private:
  std::string last_;
  std::function<void(const std::string&)> sink_;
  std::function<void(const std::string&)>* previous_;
};

}  // namespace tessaly
