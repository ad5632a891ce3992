#ifndef TESSALY_PLATFORM_TICK_CLOCK_H
#define TESSALY_PLATFORM_TICK_CLOCK_H

#include "link/clock.h"

namespace tessaly {

// 18.2065 Hz ticks of the monotonic clock: the same coarse steps as the PC
// timer the link was designed for, without its wrap at midnight.
class TTickClock : public TClock {
 public:
  static constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

  std::uint32_t ticks() override;
  void delayMs(int ms) override;
  int msUntilTick(std::uint32_t tick) override;
};

}  // namespace tessaly

#endif
