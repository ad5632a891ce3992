#include "ui/posted_events.h"

#include <deque>
#include <utility>

namespace tessaly {
namespace {
struct Posted {
  const void* owner;
  std::function<void()> call;
};
std::deque<Posted>& queue() {
  static std::deque<Posted> q;
  return q;
}
}  // namespace

void putEvent(const void* owner, std::function<void()> call) {
  queue().push_back(Posted{owner, std::move(call)});
}

void runPostedEvents() {
  auto& q = queue();
  while (!q.empty()) {
    Posted p = std::move(q.front());
    q.pop_front();
    if (p.call) p.call();
  }
}

void cancelPostedEvents(const void* owner) {
  // Calls may be running right now (a posted check can open a message box whose nested loop
  // drains the queue), so entries are disarmed rather than erased.
  for (Posted& p : queue())
    if (p.owner == owner) p.call = nullptr;
}

}  // namespace tessaly
