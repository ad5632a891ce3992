#include "ui/posted_events.h"

#include <utility>

#include "ui/kve_application.h"

namespace tessaly {

void TPostedEvents::put(const void* owner, std::function<void()> call) {
  queue_.push_back(Posted{owner, std::move(call)});
}

void TPostedEvents::run() {
  while (!queue_.empty()) {
    Posted p = std::move(queue_.front());
    queue_.pop_front();
    if (p.call) p.call();
  }
}

void TPostedEvents::cancel(const void* owner) {
  // Calls may be running right now (a posted check can open a message box whose nested loop
  // drains the queue), so entries are disarmed rather than erased.
  for (Posted& p : queue_)
    if (p.owner == owner) p.call = nullptr;
}

void putEvent(const void* owner, std::function<void()> call) {
  if (TKVEApplication* app = TKVEApplication::instance())
    app->postedEvents().put(owner, std::move(call));
}

void cancelPostedEvents(const void* owner) {
  if (TKVEApplication* app = TKVEApplication::instance()) app->postedEvents().cancel(owner);
}

}  // namespace tessaly
