/*
 * Scales the steady clock by a rate fixed at construction, so ticks, sleeps and tick deadlines all
 * speed up together.
 */
#include "platform/tick_clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace tessaly {

namespace {

double nowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

double testClockRate() {
  const char* text = std::getenv("ZQ481_TEST_CLOCK");
  if (text == nullptr) return 1.0;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // The whole text must be a number in range: "10" gives 10, while "10x" and "1" fall back to real
  // time.
  return end != text && *end == '\0' && n >= 2 && n <= 1000 ? double(n) : 1.0;
}

TTickClock::TTickClock() : rate_{testClockRate()} {}

std::uint32_t TTickClock::ticks() {
  return std::uint32_t(std::uint64_t(nowSeconds() * rate_ * kTicksPerSecond));
}

void TTickClock::delayMs(int ms) {
  if (ms > 0)
    std::this_thread::sleep_for(std::chrono::microseconds(std::int64_t(ms * 1000.0 / rate_)));
}

int TTickClock::msUntilTick(std::uint32_t tick) {
  const double now = nowSeconds() * rate_;
  const std::uint64_t current = std::uint64_t(now * kTicksPerSecond);
  // The signed difference survives the 32-bit wrap: tick 2 seen from 0xFFFFFFFF is 3 ahead, not
  // far in the past.
  const auto ahead = std::int32_t(tick - std::uint32_t(current));
  if (ahead <= 0) return 0;
  const double at = double(current + std::uint64_t(ahead)) / kTicksPerSecond;
  // Rounded up, so that a wait of this length does not end just short of the tick.
  const int ms = int(std::ceil((at - now) * 1000.0 / rate_));
  return ms > 0 ? ms : 1;
}

}  // namespace tessaly
