#ifndef TESSALY_LINK_CLOCK_H
#define TESSALY_LINK_CLOCK_H

#include <cstdint>

namespace tessaly {

// The time base of the link: a count of 18.2 Hz ticks, compared only by
// unsigned difference so that it may wrap, and a blocking delay.
class TClock {
 public:
  virtual ~TClock() = default;

  virtual std::uint32_t ticks() = 0;
  virtual void delayMs(int ms) = 0;
  // Milliseconds until the count reaches tick (at least 1 while it has
  // not, 0 once it has); lets waits block instead of polling the count.
  virtual int msUntilTick(std::uint32_t tick) = 0;
};

}  // namespace tessaly

#endif
