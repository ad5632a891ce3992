#pragma once
// A thread that runs one process in steps for a window. The window holds it as a member,
// declared after everything the process uses, and it owns the callable it runs; its destructor
// stops the process and joins, so no window has to. The process reports only by posting calls
// to the application's queue, which run on the main thread, woken at once; the destructor
// cancels those not run yet.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tessaly {

class TStepWorker {
 public:
  // owner: the object the posted calls work on.
  explicit TStepWorker(const void* owner) : owner_(owner) {}
  ~TStepWorker();
  TStepWorker(const TStepWorker&) = delete;
  TStepWorker& operator=(const TStepWorker&) = delete;

  // Main thread. Runs work on a new thread; onStop is called (from the main thread) when the
  // process must end at once, to cut its waits short, before it is woken. False when no thread
  // could be made.
  bool start(std::function<void(TStepWorker&)> work, std::function<void()> onStop = {});
  // Main thread: holds the process before its next step, or lets it go on.
  void hold(bool held);
  // Main thread: the process ends before its next step.
  void discontinue();
  // Main thread: waits for a process that has ended (or is about to).
  void join();
  bool started() const { return thread_.joinable(); }

  // The process: waits while held; false when it is to end instead of taking the next step
  // (discontinued() or stopping() says why).
  bool nextStep();
  bool discontinued();
  bool stopping() const { return stopping_; }
  // The process: runs call on the main thread at the end of the loop turn.
  void post(std::function<void()> call);

 private:
  void stop();

  const void* owner_;
  std::function<void(TStepWorker&)> work_;
  std::function<void()> onStop_;
  std::mutex mutex_;
  std::condition_variable resume_;
  bool held_ = false;
  bool discontinued_ = false;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace tessaly
