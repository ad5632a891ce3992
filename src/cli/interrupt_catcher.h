#pragma once
// Ctrl-C, SIGTERM and SIGHUP during a job: instead of killing the program with the port open
// (line settings not put back, output half made, no word said), they only raise a flag that the
// job looks at.
#include <signal.h>

namespace tessaly {

class InterruptCatcher {
 public:
  InterruptCatcher();   // installs the handlers; the flag starts lowered
  ~InterruptCatcher();  // puts the previous handlers back
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

  static bool interrupted();
  // 128 + the first signal caught, as shells report a program it ended (130, 143, 129).
  static int exitStatus();

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction previous_[3]{};
};

}  // namespace tessaly
