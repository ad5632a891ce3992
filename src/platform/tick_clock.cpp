/*
 * Derives 32-bit ticks, about 55 ms apart, from the monotonic clock, and works out the wait until
 * a given tick.
 */
#include "platform/tick_clock.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace tessaly {

namespace {

double nowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::uint32_t TTickClock::ticks() {
  return std::uint32_t(std::uint64_t(nowSeconds() * kTicksPerSecond));
}

void TTickClock::delayMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int TTickClock::msUntilTick(std::uint32_t tick) {
  const double now = nowSeconds();
  const std::uint64_t current = std::uint64_t(now * kTicksPerSecond);
  // The signed difference survives the counter's wrap: tick 2 seen from 0xFFFFFFFF is 3 ahead.
  const auto ahead = std::int32_t(tick - std::uint32_t(current));
  if (ahead <= 0) return 0;
  const double at = double(current + std::uint64_t(ahead)) / kTicksPerSecond;
  // Rounded up, so that a sleep of this length does not end before the tick.
  const int ms = int(std::ceil((at - now) * 1000.0));
  return ms > 0 ? ms : 1;
}

}  // namespace tessaly
