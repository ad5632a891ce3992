#include "app/loop_pacer.h"

#include <time.h>

namespace fc = finalcut;

namespace tessaly {
namespace {

// The toolkit's period between full turns of its loop.
constexpr long kPeriodNs = 5'000'000;

bool before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

TLoopPacer::TLoopPacer() { timer_ = addTimer(0); }

TLoopPacer::~TLoopPacer() {
  if (timer_) delTimer(timer_);
}

void TLoopPacer::onTimer(fc::FTimerEvent* ev) {
  if (ev->getTimerId() != timer_) return;
  // The toolkit took its own time stamp just before; ours is a little later, so the turn after
  // the pause is certainly a full one.
  clock_gettime(CLOCK_MONOTONIC, &until_);
  until_.tv_nsec += kPeriodNs;
  if (until_.tv_nsec >= 1'000'000'000L) {
    until_.tv_nsec -= 1'000'000'000L;
    ++until_.tv_sec;
  }
  due_ = true;
}

void TLoopPacer::pace() {
  if (!due_) return;
  if (fc::FKeyboard::getInstance().hasDataInQueue() ||
      fc::FMouseControl::getInstance().hasDataInQueue() || fc::FTerm::hasChangedTermSize())
    return;
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  due_ = false;
  if (before(now, until_)) clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until_, nullptr);
}

}  // namespace tessaly
