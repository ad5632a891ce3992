#pragma once
// The program's putEvent: a call queued now runs at the end of the current loop turn, after the
// event being handled and the focus change it caused, also inside nested modal loops. The queue
// is the application's (TKVEApplication); these functions reach it. A worker thread queues its
// reports on the same queue, which then wakes the loop from its wait for input.
#include <deque>
#include <functional>
#include <mutex>

namespace tessaly {

class TPostedEvents {
 public:
  // Any thread; wake, when set, is called after a call from another thread was queued.
  void put(const void* owner, std::function<void()> call);
  // Runs every queued call, including calls queued while draining.
  void run();
  void cancel(const void* owner);
  // Any thread; true when no call waits.
  bool empty();
  // Called with no lock held, from the thread that queued.
  void setWake(std::function<void()> wake) { wake_ = std::move(wake); }

 private:
  struct Posted {
    const void* owner;
    std::function<void()> call;
  };
  std::mutex mutex_;
  std::deque<Posted> queue_;
  std::function<void()> wake_;
};

// owner: the object the call works on; its destructor calls cancelPostedEvents(owner) so that
// no queued call outlives it. nullptr for calls that need no owner. Without an application
// nothing would ever run the call, so it is dropped. Main thread only.
void putEvent(const void* owner, std::function<void()> call);
void cancelPostedEvents(const void* owner);

}  // namespace tessaly
