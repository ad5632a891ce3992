#pragma once
// The toolkit's loop looks at input, timers and the screen at most every 5 ms; the turns in
// between do nothing but call the idle hook, so after a quick turn it spins until the period
// is over. The pacer notes where each full turn starts (its 0 ms timer fires there) and, called
// at the end of a turn, sleeps out the rest of the period instead.
#include <final/final.h>

#include <ctime>

namespace tessaly {

class TLoopPacer : public finalcut::FObject {
 public:
  TLoopPacer();
  ~TLoopPacer() override;
  TLoopPacer(const TLoopPacer&) = delete;
  TLoopPacer& operator=(const TLoopPacer&) = delete;

  // Sleeps until the next full turn is due, unless the toolkit would start it at once (input
  // already queued, the terminal resized). A signal ends the sleep early.
  void pace();

 protected:
  void onTimer(finalcut::FTimerEvent* ev) override;

 private:
  int timer_ = 0;
  bool due_ = false;  // a full turn has started since the last pause
  timespec until_{};  // when the toolkit's next full turn is due
};

}  // namespace tessaly
