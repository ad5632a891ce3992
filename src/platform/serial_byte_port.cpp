/*
 * Passes each port call on to a driver object that holds the line's state; only a reference is
 * kept here, so the driver must outlive this port.
 */
#include "platform/serial_byte_port.h"

int TSerialBytePort::open(int comNumber, unsigned baud, int parity, int dataBits, int stopBits) {
  return driver_.open(comNumber, baud, parity, dataBits, stopBits);
}

void TSerialBytePort::close() { driver_.close(); }

bool TSerialBytePort::putByte(std::uint8_t byte) { return driver_.putByte(byte) == 0; }

int TSerialBytePort::getByte() { return driver_.getByte(); }

bool TSerialBytePort::flush() { return driver_.flush() == 0; }

TBytePort::Wait TSerialBytePort::waitReadable(int timeoutMs) {
  const int r = driver_.waitReadable(timeoutMs);
  return r > 0 ? Wait::Readable : r == 0 ? Wait::TimedOut : Wait::Gone;
}
