#ifndef TESSALY_PLATFORM_SERIAL_DRIVER_H
#define TESSALY_PLATFORM_SERIAL_DRIVER_H

#include <cstddef>
#include <cstdint>

#include <termios.h>

#include "platform/port_table.h"

namespace tessaly {

// One serial line on a POSIX terminal device: raw, no flow control, DTR
// and RTS on, opened exclusively. Waits block in poll(); a device that
// disappears (hang-up, cable pulled) makes every later operation fail at
// once until close(). At most one port is open at a time.
class TSerialDriver {
 public:
  TSerialDriver() = default;
  ~TSerialDriver();
  TSerialDriver(const TSerialDriver&) = delete;
  TSerialDriver& operator=(const TSerialDriver&) = delete;

  // The device paths behind COM1..COM4.
  void setPorts(const PortTable& table);

  // Opens COM comNumber (1..4) with baud 1..38400, parity 0 none, 1
  // even, 2 odd, dataBits 5..8, stopBits 1..2. Returns 0, or -1 when an
  // argument is out of range, the COM number has no device, the device
  // does not open or is not a terminal, another program holds it, or the
  // speed (115200 / (115200 / baud), as a PC UART would run) has no
  // termios equivalent. On -1 nothing stays open and a port that was
  // open before stays open. Pending received bytes are discarded.
  int open(int comNumber, unsigned baud, int parity, int dataBits, int stopBits);
  // Puts back the line settings found at open and releases the device;
  // harmless when nothing is open.
  void close();
  bool isOpen() const;
  bool isGone() const;

  // 0 when the byte was handed to the kernel (waiting up to a second for
  // room); -1 when no port is open, the device is gone or never drains.
  int putByte(std::uint8_t byte);
  // 0..255, or -1 at once when nothing has arrived (or the device is
  // gone and everything it delivered has been read).
  int getByte();
  // Waits 100 ms, then discards everything received so far. -1 when no
  // port is open or the device went away (then at once).
  int flush();
  // 1 when a byte can be read, 0 after timeoutMs, -1 when no port is
  // open or the device is gone.
  int waitReadable(int timeoutMs);

 private:
  bool fill();
  void markGone();

  PortTable ports{};
  int fd{-1};
  bool gone{false};
  termios saved{};
  std::uint8_t rx[512]{};
  std::size_t rxHead{0};
  std::size_t rxTail{0};
};

// The program-wide driver, as the rest of the program calls it.
void comSaveVectors(const PortTable& table);  // once at start-up
int comOpen(int comNumber, unsigned baud, int parity, int dataBits, int stopBits);
void comClose();
int comPutByte(std::uint8_t byte);
int comGetByte();
int comFlush();
int comWaitReadable(int timeoutMs);
bool comIsOpen();

}  // namespace tessaly

#endif
