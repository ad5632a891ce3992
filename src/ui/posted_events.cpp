#include "ui/posted_events.h"

#include <utility>

#include "ui/kve_application.h"

namespace tessaly {

void TPostedEvents::put(const void* owner, std::function<void()> call) {
  {
    const std::lock_guard<std::mutex> lock{mutex_};
    queue_.push_back(Posted{owner, std::move(call)});
  }
  if (wake_) wake_();
}

void TPostedEvents::run() {
  for (;;) {
    Posted p;
    {
      const std::lock_guard<std::mutex> lock{mutex_};
      if (queue_.empty()) return;
      p = std::move(queue_.front());
      queue_.pop_front();
    }
    if (p.call) p.call();
  }
}

void TPostedEvents::cancel(const void* owner) {
  // Calls may be running right now (a posted check can open a message box whose nested loop
  // drains the queue), so entries are disarmed rather than erased.
  const std::lock_guard<std::mutex> lock{mutex_};
  for (Posted& p : queue_)
    if (p.owner == owner) p.call = nullptr;
}

bool TPostedEvents::empty() {
  const std::lock_guard<std::mutex> lock{mutex_};
  return queue_.empty();
}

void putEvent(const void* owner, std::function<void()> call) {
  if (TKVEApplication* app = TKVEApplication::instance())
    app->postedEvents().put(owner, std::move(call));
}

void cancelPostedEvents(const void* owner) {
  if (TKVEApplication* app = TKVEApplication::instance()) app->postedEvents().cancel(owner);
}

}  // namespace tessaly
