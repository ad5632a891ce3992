#include "cli/interrupt_catcher.h"

#include <atomic>

namespace tessaly {
namespace {

// Lock-free, so that the handler may set it and the threads of several transfers read it. 0
// until a signal comes, then the first one's number.
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void onSignal(int sig) {
  int none = 0;
  caughtSignal.compare_exchange_strong(none, sig);
}

}  // namespace

InterruptCatcher::InterruptCatcher() {
  caughtSignal = 0;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking wait returns at once with EINTR
  for (int i = 0; i < 3; i++) sigaction(kSignals[i], &action, &previous_[i]);
}

InterruptCatcher::~InterruptCatcher() {
  for (int i = 0; i < 3; i++) sigaction(kSignals[i], &previous_[i], nullptr);
}

bool InterruptCatcher::interrupted() { return caughtSignal != 0; }

int InterruptCatcher::exitStatus() { return 128 + caughtSignal; }

}  // namespace tessaly
