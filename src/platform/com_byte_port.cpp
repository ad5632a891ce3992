/*
 * Forwards each call to the serial driver and translates its integer results. The object keeps no
 * state, so all instances act on the same driver.
 */
#include "platform/com_byte_port.h"

#include "platform/serial_driver.h"

namespace tessaly {

int TComBytePort::open(int comNumber, unsigned baud, int parity, int dataBits, int stopBits) {
  return comOpen(comNumber, baud, parity, dataBits, stopBits);
}

void TComBytePort::close() { comClose(); }

bool TComBytePort::putByte(std::uint8_t byte) { return comPutByte(byte) == 0; }

int TComBytePort::getByte() { return comGetByte(); }

bool TComBytePort::flush() { return comFlush() == 0; }

TBytePort::Wait TComBytePort::waitReadable(int timeoutMs) {
  const int r = comWaitReadable(timeoutMs);
  // Positive means readable, 0 timed out, and negative that the line is gone.
  return r > 0 ? Wait::Readable : r == 0 ? Wait::TimedOut : Wait::Gone;
}

}  // namespace tessaly
