#ifndef TESSALY_TOOLS_RADIO_PROCESS_H
#define TESSALY_TOOLS_RADIO_PROCESS_H

#include <string>
#include <sys/types.h>
#include <vector>

namespace tessaly {

// A zq481-radio child process, for tests and benchmarks: starts it, learns
// its device path, and stops it. Every wait has a deadline; none sleeps.
class TRadioProcess {
 public:
  explicit TRadioProcess(std::string program);
  ~TRadioProcess();
  TRadioProcess(const TRadioProcess&) = delete;
  TRadioProcess& operator=(const TRadioProcess&) = delete;

  // Runs the simulator with args and waits up to timeoutMs for it to
  // print its device path. False when it did not start or said nothing.
  bool start(const std::vector<std::string>& args, int timeoutMs = 5000);
  const std::string& devicePath() const;
  // Waits up to timeoutMs for the simulator to end by itself.
  bool waitExit(int timeoutMs);
  // Ends it (SIGTERM) and waits; harmless when it has ended.
  void stop();
  // The exit status once ended, -1 before or when killed by a signal.
  int exitStatus() const;

 private:
  void reap();

  std::string program;
  std::string device;
  pid_t pid{-1};
  int output{-1};
  int status{-1};
};

}  // namespace tessaly

#endif
