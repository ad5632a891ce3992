#ifndef TESSALY_PLATFORM_SERIAL_BYTE_PORT_H
#define TESSALY_PLATFORM_SERIAL_BYTE_PORT_H

#include "link/byte_port.h"
#include "platform/serial_driver.h"

// The cloning link's port on a driver object of the caller's, so that
// several lines can be open at once (one driver each).
class TSerialBytePort : public TBytePort {
 public:
  explicit TSerialBytePort(TSerialDriver& driver) : driver_(driver) {}

  int open(int comNumber, unsigned baud, int parity, int dataBits, int stopBits) override;
  void close() override;
  bool putByte(std::uint8_t byte) override;
  int getByte() override;
  bool flush() override;
  Wait waitReadable(int timeoutMs) override;

 private:
  TSerialDriver& driver_;
};

#endif
