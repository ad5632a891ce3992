#include "ui/kve_application.h"

#include <signal.h>

namespace fc = finalcut;

namespace tessaly {
namespace {

// Sent to the loop's thread to end its wait for input; the handler has nothing to do, the
// interrupted wait is the point.
int wakeSignal() { return SIGRTMIN; }

void wakeHandler(int) {}

}  // namespace

bool TMouseChord::drop(const fc::FEvent* ev) {
  const auto t = ev->getType();
  if (t != fc::Event::MouseDown && t != fc::Event::MouseUp && t != fc::Event::MouseDoubleClick)
    return false;
  const int b = int(static_cast<const fc::FMouseEvent*>(ev)->getButton());
  if (b & int(fc::MouseButton::Right)) rightDown_ = (t == fc::Event::MouseDown);
  const bool left = b & int(fc::MouseButton::Left);
  if (left && rightDown_) chord_ = true;
  const bool dropped = !left || chord_;
  // The right button's release may never be reported.
  if (left && t == fc::Event::MouseUp) chord_ = rightDown_ = false;
  return dropped;
}

TKVEApplication::TKVEApplication(const int& argc, char* argv[])
    : fc::FApplication{argc, argv}, loopThread_{pthread_self()} {
  struct sigaction action {};
  action.sa_handler = wakeHandler;
  sigemptyset(&action.sa_mask);
  // Reads and writes under way carry on; only the waits end.
  action.sa_flags = SA_RESTART;
  sigaction(wakeSignal(), &action, nullptr);
  posted_.setWake([this] {
    if (!pthread_equal(pthread_self(), loopThread_)) pthread_kill(loopThread_, wakeSignal());
  });
}

TKVEApplication::~TKVEApplication() { posted_.setWake(nullptr); }

TKVEApplication* TKVEApplication::instance() {
  return dynamic_cast<TKVEApplication*>(fc::FApplication::getApplicationObject());
}

void TKVEApplication::showHelp(int) {}

std::string TKVEApplication::hint(int) const { return std::string(); }

void TKVEApplication::processExternalUserEvent() { posted_.run(); }

}  // namespace tessaly
