#include "app/stop_signals.h"

#include <signal.h>

#include <atomic>
#include <iterator>

namespace tessaly {
namespace {

// Read by the transfer windows' workers too; a lock-free atomic is safe in a handler.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
// Ignored when the program started (nohup, a background job): they stay ignored.
bool ignoredAtStart[std::size(kStopSignals)] = {};
bool startSeen = false;

void noteStop(int sig) {
  int none = 0;
  caught.compare_exchange_strong(none, sig);
}

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = noteStop;
  sigemptyset(&action.sa_mask);
  for (int sig : kStopSignals) sigaddset(&action.sa_mask, sig);
  // Reads and writes under way carry on; the loop's wait for input does end.
  action.sa_flags = SA_RESTART;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    if (!startSeen) {
      struct sigaction old {};
      ignoredAtStart[i] =
          sigaction(kStopSignals[i], nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
    }
    sigaction(kStopSignals[i], ignoredAtStart[i] ? &ignore : &action, nullptr);
  }
  startSeen = true;
  sigaction(SIGXFSZ, &ignore, nullptr);
}

int stopSignal() { return caught; }

int stopExitStatus(int sig) { return 128 + sig; }

}  // namespace tessaly
