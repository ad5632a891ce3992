#pragma once
// The program's putEvent: a call queued now runs at the end of the current loop turn, after the
// event being handled and the focus change it caused, also inside nested modal loops. The queue
// is the application's (TKVEApplication); these functions reach it.
#include <deque>
#include <functional>

namespace tessaly {

class TPostedEvents {
 public:
  void put(const void* owner, std::function<void()> call);
  // Runs every queued call, including calls queued while draining.
  void run();
  void cancel(const void* owner);

 private:
  struct Posted {
    const void* owner;
    std::function<void()> call;
  };
  std::deque<Posted> queue_;
};

// owner: the object the call works on; its destructor calls cancelPostedEvents(owner) so that
// no queued call outlives it. nullptr for calls that need no owner. Without an application
// nothing would ever run the call, so it is dropped.
void putEvent(const void* owner, std::function<void()> call);
void cancelPostedEvents(const void* owner);

}  // namespace tessaly
