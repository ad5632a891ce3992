#include "ui/step_worker.h"

#include <signal.h>

#include <system_error>
#include <utility>

#include "ui/posted_events.h"

namespace tessaly {

TStepWorker::~TStepWorker() {
  stop();
  cancelPostedEvents(owner_);
}

bool TStepWorker::start(std::function<void(TStepWorker&)> work, std::function<void()> onStop) {
  join();
  work_ = std::move(work);
  onStop_ = std::move(onStop);
  held_ = discontinued_ = false;
  stopping_ = false;
  // A stop from outside must reach the main thread, whose wait for input it ends; the worker is
  // born with these held and never takes them.
  sigset_t stops, previous;
  sigemptyset(&stops);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, sig);
  pthread_sigmask(SIG_BLOCK, &stops, &previous);
  bool made = true;
  try {
    thread_ = std::thread{[this] { work_(*this); }};
  } catch (const std::system_error&) {
    made = false;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return made;
}

void TStepWorker::hold(bool held) {
  {
    const std::lock_guard<std::mutex> lock{mutex_};
    held_ = held;
  }
  resume_.notify_all();
}

void TStepWorker::discontinue() {
  {
    const std::lock_guard<std::mutex> lock{mutex_};
    discontinued_ = true;
    held_ = false;
  }
  resume_.notify_all();
}

void TStepWorker::join() {
  if (thread_.joinable()) thread_.join();
}

bool TStepWorker::nextStep() {
  std::unique_lock<std::mutex> lock{mutex_};
  resume_.wait(lock, [this] { return !held_ || discontinued_ || stopping_; });
  return !discontinued_ && !stopping_;
}

bool TStepWorker::discontinued() {
  const std::lock_guard<std::mutex> lock{mutex_};
  return discontinued_;
}

void TStepWorker::post(std::function<void()> call) { putEvent(owner_, std::move(call)); }

void TStepWorker::stop() {
  if (!thread_.joinable()) return;
  // First the process's waits, so that the step it is woken for ends at once.
  if (onStop_) onStop_();
  {
    const std::lock_guard<std::mutex> lock{mutex_};
    stopping_ = true;
  }
  resume_.notify_all();
  thread_.join();
}

}  // namespace tessaly
