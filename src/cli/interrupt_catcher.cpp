#include "cli/interrupt_catcher.h"

namespace tessaly {
namespace {

volatile sig_atomic_t interruptFlag = 0;

void onInterrupt(int) { interruptFlag = 1; }

}  // namespace

InterruptCatcher::InterruptCatcher() {
  interruptFlag = 0;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking wait returns at once with EINTR
  sigaction(SIGINT, &action, &previous_);
}

InterruptCatcher::~InterruptCatcher() { sigaction(SIGINT, &previous_, nullptr); }

bool InterruptCatcher::interrupted() { return interruptFlag != 0; }

}  // namespace tessaly
