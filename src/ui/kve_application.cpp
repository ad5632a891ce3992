#include "ui/kve_application.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "ui/kve_dialog.h"

namespace fc = finalcut;

namespace tessaly {
namespace {

// Sent to the loop's thread to end its wait for input; the handler has nothing to do, the
// interrupted wait is the point.
int wakeSignal() { return SIGRTMIN; }

void wakeHandler(int) {}

constexpr char kIdleNoticeVariable[] = "ZQ481_TEST_IDLE_FD";

// The seam's socket, kept from the programs this one starts; -1 without one.
int idleNoticeSocket() {
  const char* text = std::getenv(kIdleNoticeVariable);
  if (text == nullptr) return -1;
  char* end = nullptr;
  const long fd = std::strtol(text, &end, 10);
  unsetenv(kIdleNoticeVariable);
  if (end == text || *end != '\0' || fd < 0 || fd > 65535) return -1;
  if (fcntl(int(fd), F_SETFD, FD_CLOEXEC) != 0) return -1;
  return int(fd);
}

void sendNotice(int socket, const TKVEApplication::IdleNotice& notice) {
  // A harness that reads no more loses the notice, never stops the program.
  if (send(socket, &notice, sizeof notice, MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {}
}

std::uint64_t monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::uint64_t(t.tv_sec) * 1'000'000'000U + std::uint64_t(t.tv_nsec);
}

}  // namespace

bool TMouseChord::drop(const fc::FEvent* ev) {
  const auto t = ev->getType();
  if (t != fc::Event::MouseDown && t != fc::Event::MouseUp && t != fc::Event::MouseDoubleClick)
    return false;
  const int b = int(static_cast<const fc::FMouseEvent*>(ev)->getButton());
  if (b & int(fc::MouseButton::Right)) rightDown_ = (t == fc::Event::MouseDown);
  const bool left = b & int(fc::MouseButton::Left);
  // Once set, the chord lasts until the left release, which is itself dropped because dropped is
  // computed before the reset below.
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
  idleNotices_ = idleNoticeSocket();
  if (idleNotices_ >= 0) sendNotice(idleNotices_, IdleNotice{});
}

TKVEApplication::~TKVEApplication() {
  posted_.setWake(nullptr);
  if (idleNotices_ >= 0) ::close(idleNotices_);
}

TKVEApplication* TKVEApplication::instance() {
  return dynamic_cast<TKVEApplication*>(fc::FApplication::getApplicationObject());
}

void TKVEApplication::showHelp(int) {}

std::string TKVEApplication::hint(int) const { return std::string(); }

void TKVEApplication::processExternalUserEvent() {
  posted_.run();
  tellIdle();
}

void TKVEApplication::tellIdle() {
  if (idleNotices_ < 0) return;
  // Taken before looking: whatever the terminal had sent by now is seen below.
  const std::uint64_t began = monotonicNs();
  if (!idle()) return;
  // The toolkit writes the screen out at a pace of its own; the harness wants it now.
  forceTerminalUpdate();
  if (hasPendingTerminalUpdates()) return;
  sendNotice(idleNotices_, IdleNotice{began, still() ? 1U : 0U});
}

bool TKVEApplication::idle() {
  // The system calls come first: a signal sent before the time taken (a resize, a stop) is
  // handled on the way back from them, and so seen below.
  const int in = fc::FTermios::getStdIn();
  // poll() first moves on what the terminal has sent into what can be read.
  pollfd p{in, POLLIN, 0};
  int unread = 0;
  if (poll(&p, 1, 0) != 0 || ioctl(in, FIONREAD, &unread) != 0 || unread != 0) return false;
  auto& keyboard = fc::FKeyboard::getInstance();
  auto& mouse = fc::FMouseControl::getInstance();
  // A byte in the key buffer is a key not yet complete: a lone Esc waiting out the time-out.
  if (keyboard.hasDataInQueue() || keyboard.hasPendingInput() || keyboard.getKeyBuffer()[0] != 0 ||
      mouse.hasDataInQueue() || mouse.hasData())
    return false;
  if (fc::FTerm::hasChangedTermSize() || eventInQueue() || areTerminalUpdatesPaused() || isQuit())
    return false;
  const auto* closing = getWidgetCloseList();
  if ((closing && !closing->empty()) || !posted_.empty() || hasWorkWaiting()) return false;
  // A window that has ended is hidden at once, and what opened it goes on once its loop is
  // left.
  const TKVEDialog* window = TKVEDialog::innermost();
  return !window || window->isShown();
}

bool TKVEApplication::still() const {
  // The loop's own turn marker runs every turn (no interval); any other timer is work under way.
  const auto* timers = getTimerList();
  if (!timers) return true;
  for (const auto& t : *timers)
    if (t.interval.count() != 0) return false;
  return true;
}

}  // namespace tessaly
