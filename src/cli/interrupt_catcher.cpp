#include "cli/interrupt_catcher.h"

#include <atomic>

namespace tessaly {
namespace {

// Lock-free, so that the handler may set it and the threads of several transfers read it.
std::atomic<bool> interruptFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onInterrupt(int) { interruptFlag = true; }

}  // namespace

InterruptCatcher::InterruptCatcher() {
  interruptFlag = false;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking wait returns at once with EINTR
  sigaction(SIGINT, &action, &previous_);
}

InterruptCatcher::~InterruptCatcher() { sigaction(SIGINT, &previous_, nullptr); }

bool InterruptCatcher::interrupted() { return interruptFlag; }

}  // namespace tessaly
