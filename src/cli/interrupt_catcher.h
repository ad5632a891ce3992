#pragma once
// Ctrl-C during a transfer: instead of killing the program with the port open (line settings not
// put back, output half made), SIGINT only raises a flag that the transfer looks at.
#include <signal.h>

namespace tessaly {

class InterruptCatcher {
 public:
  InterruptCatcher();   // installs the handler; the flag starts lowered
  ~InterruptCatcher();  // puts the previous handler back
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

  static bool interrupted();

 private:
  struct sigaction previous_ {};
};

}  // namespace tessaly
