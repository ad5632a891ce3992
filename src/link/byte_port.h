#ifndef TESSALY_LINK_BYTE_PORT_H
#define TESSALY_LINK_BYTE_PORT_H

#include <cstdint>

namespace tessaly {

// The serial line as the cloning protocol sees it. The real one sits on the
// serial driver; tests use a pty or an in-memory fake.
class TBytePort {
 public:
  enum class Wait { Readable, TimedOut, Gone };

  virtual ~TBytePort() = default;

  // 0 on success, -1 when the port does not exist, is busy or the
  // settings are out of range (nothing is left open then).
  virtual int open(int comNumber, unsigned baud, int parity, int dataBits, int stopBits) = 0;
  // Harmless when nothing is open.
  virtual void close() = 0;
  // Queues one byte for sending; false only when the device is gone or
  // not open (the byte is then lost).
  virtual bool putByte(std::uint8_t byte) = 0;
  // 0..255, or -1 at once when nothing has arrived.
  virtual int getByte() = 0;
  // Waits 100 ms, then discards everything received so far; false when
  // the device is gone.
  virtual bool flush() = 0;
  // Blocks until a byte can be read, timeoutMs passed, or the device
  // went away (hang-up, cable pulled).
  virtual Wait waitReadable(int timeoutMs) = 0;
};

}  // namespace tessaly

#endif
