#ifndef TESSALY_PLATFORM_TICK_CLOCK_H
#define TESSALY_PLATFORM_TICK_CLOCK_H

#include "link/clock.h"

namespace tessaly {

// ZQ481_TEST_CLOCK=N (2..1000) in the environment makes the link's clock run N
// times fast: every delay and every limit of the link takes an Nth of its time,
// for tests against a simulator that answers at once. Anything else: real time.
// The serial driver's own wait (its flush) and the exchange log's time-out follow
// it too. The rate it asks for; 1 when it is not set or not in 2..1000.
double testClockRate();

// 18.2065 Hz ticks of the monotonic clock: the same coarse steps as the PC
// timer the link was designed for, without its wrap at midnight; at the rate
// testClockRate() gives unless one is named.
class TTickClock : public TClock {
 public:
  static constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

  TTickClock();
  // At the given rate (1: real time), whatever the environment says.
  explicit TTickClock(double rate) : rate_{rate > 0 ? rate : 1.0} {}

  double rate() const { return rate_; }
  std::uint32_t ticks() override;
  void delayMs(int ms) override;
  int msUntilTick(std::uint32_t tick) override;

 private:
  double rate_{1.0};
};

}  // namespace tessaly

#endif
