/*
 * Passes each call on to the inner port unless the stop is set, in which case it answers with that
 * call's failure value.
 */
#include "transfer_core/interruptible_port.h"

#include <algorithm>

namespace tessaly {

int InterruptiblePort::open(int comNumber, unsigned baud, int parity, int dataBits, int stopBits) {
  if (interrupted_()) return -1;
  return inner_.open(comNumber, baud, parity, dataBits, stopBits);
}

bool InterruptiblePort::putByte(std::uint8_t byte) {
  return !interrupted_() && inner_.putByte(byte);
}

int InterruptiblePort::getByte() { return interrupted_() ? -1 : inner_.getByte(); }

bool InterruptiblePort::flush() { return !interrupted_() && inner_.flush(); }

TBytePort::Wait InterruptiblePort::waitReadable(int timeoutMs) {
  int left = timeoutMs;
  for (;;) {
    if (interrupted_()) return Wait::Gone;
    // A wait of 50 ms runs as slices of 20, 20 and 10. The stop is asked again before returning,
    // so it wins over data that has just arrived.
    const int slice = std::min(left, kSliceMs);
    const Wait w = inner_.waitReadable(slice);
    left -= slice;
    if (w != Wait::TimedOut || left <= 0) return interrupted_() ? Wait::Gone : w;
  }
}

}  // namespace tessaly
