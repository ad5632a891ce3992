#include "app/stop_signals.h"

#include <signal.h>

namespace tessaly {
namespace {

volatile sig_atomic_t caught = 0;

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

void noteStop(int sig) {
  if (caught == 0) caught = sig;
}

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = noteStop;
  sigemptyset(&action.sa_mask);
  for (int sig : kStopSignals) sigaddset(&action.sa_mask, sig);
  // Reads and writes under way carry on; the loop's wait for input does end.
  action.sa_flags = SA_RESTART;
  for (int sig : kStopSignals) sigaction(sig, &action, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

int stopSignal() { return caught; }

int stopExitStatus(int sig) { return 128 + sig; }

}  // namespace tessaly
