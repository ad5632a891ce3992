/*
 * Simulated time and a scripted serial line, so link tests run without real waiting. Everything
 * hangs on the clock's microsecond count: waits and flushes advance it, and a queued byte becomes
 * readable once the count reaches its arrival time. Sent bytes are gathered into frames and passed
 * to a callback, which can queue the answer with deliver.
 */
#include "fake_link.h"

#include "link/clone_frame.h"

namespace tessaly {

namespace {

constexpr std::int64_t kTicksPerTenGigaUs = 182065;  // 18.2065 Hz

}  // namespace

std::uint32_t TFakeClock::ticks() {
  return start + std::uint32_t(us * kTicksPerTenGigaUs / 10000000000LL);
}

int TFakeClock::msUntilTick(std::uint32_t tick) {
  const auto ahead = std::int32_t(tick - ticks());
  if (ahead <= 0) return 0;
  const std::int64_t rel = std::int64_t(std::uint32_t(tick - start));
  // Rounds up so that the tick has really begun: one tick after the start gives 54926 us, where
  // rounding down would give 54925, still the tick before.
  const std::int64_t atUs = (rel * 10000000000LL + kTicksPerTenGigaUs - 1) / kTicksPerTenGigaUs;
  const std::int64_t ms = (atUs - us + 999) / 1000;
  return ms > 0 ? int(ms) : 1;
}

bool TFakePort::putByte(std::uint8_t byte) {
  // Outside a frame, a byte other than kSoh counts as a whole frame; after kSoh, bytes are held
  // until kCr.
  if (sending.empty() && byte != kSoh) {
    frames.push_back({byte});
    if (onFrame) onFrame(frames.back());
    return true;
  }
  sending.push_back(byte);
  if (byte == kCr) {
    frames.push_back(sending);
    sending.clear();
    if (onFrame) onFrame(frames.back());
  }
  return true;
}

int TFakePort::getByte() {
  if (incoming.empty() || incoming.front().at > clock.us) return -1;
  const int byte = incoming.front().byte;
  incoming.pop_front();
  return byte;
}

bool TFakePort::flush() {
  clock.delayMs(100);
  while (getByte() >= 0)
    ;
  return true;
}

TBytePort::Wait TFakePort::waitReadable(int timeoutMs) {
  const std::int64_t until = clock.us + std::int64_t(timeoutMs) * 1000;
  if (!incoming.empty() && incoming.front().at <= until) {
    clock.us = std::max(clock.us, incoming.front().at);
    return Wait::Readable;
  }
  clock.us = until;
  return Wait::TimedOut;
}

void TFakePort::deliver(const Frame& bytes, std::int64_t atUs, std::int64_t spacingUs) {
  // Bytes on one wire cannot overtake each other.
  std::int64_t t = std::max(atUs, lastArrivalUs());
  for (const std::uint8_t byte : bytes) {
    incoming.push_back({byte, t});
    t += spacingUs;
  }
}

std::int64_t TFakePort::lastArrivalUs() const { return incoming.empty() ? 0 : incoming.back().at; }

}  // namespace tessaly
