#ifndef TESSALY_PLATFORM_COM_BYTE_PORT_H
#define TESSALY_PLATFORM_COM_BYTE_PORT_H

#include "link/byte_port.h"

namespace tessaly {

// The cloning link's port on the program-wide serial driver (comOpen and
// friends); comSaveVectors must have given the driver its port table.
class TComBytePort : public TBytePort {
 public:
  int open(int comNumber, unsigned baud, int parity, int dataBits, int stopBits) override;
  void close() override;
  bool putByte(std::uint8_t byte) override;
  int getByte() override;
  bool flush() override;
  Wait waitReadable(int timeoutMs) override;
};

}  // namespace tessaly

#endif
