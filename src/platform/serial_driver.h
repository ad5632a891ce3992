#ifndef TESSALY_PLATFORM_SERIAL_DRIVER_H
#define TESSALY_PLATFORM_SERIAL_DRIVER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include <termios.h>

#include "link/byte_port.h"
#include "platform/port_survey.h"
#include "platform/port_table.h"

namespace tessaly {

// Why the driver's last open failed or its device stopped working; state/port_failure_text
// gives the user's words for each.
enum class SerialFailure {
  none,             // no failure, or none the driver can name
  noDevice,         // the COM number has no device, or the device does not exist
  busy,             // another program holds the device (or a port is already open)
  permission,       // the device may not be opened by this user
  notTerminal,      // the device is no terminal line
  settingsRefused,  // the speed or line format is out of range or was not taken
  vanished,         // the device went away: hang-up, cable pulled
};

// One serial line on a POSIX terminal device: raw, no flow control, DTR
// and RTS on, opened exclusively. Waits block in poll(); a device that
// disappears (hang-up, cable pulled) makes every later operation fail at
// once until close(). At most one port is open at a time. The program
// state owns the one driver the program uses.
class TSerialDriver : public TBytePort {
 public:
  TSerialDriver();
  // With the flush's wait at the given rate of the test clock (1: real time), whatever the
  // environment says.
  explicit TSerialDriver(double clockRate);
  ~TSerialDriver() override;
  TSerialDriver(const TSerialDriver&) = delete;
  TSerialDriver& operator=(const TSerialDriver&) = delete;

  // The device paths behind COM1..COM4; once at start-up, before any open.
  void comSaveVectors(const PortTable& table);

  // Opens COM comNumber (1..4) with baud 1..38400, parity 0 none, 1
  // even, 2 odd, dataBits 5..8, stopBits 1..2. Returns 0, or -1 when an
  // argument is out of range, the COM number has no device, the device
  // does not open or is not a terminal, another program holds it (has
  // it open, before it is touched, or holds its lock or lock file), or the
  // speed (115200 / (115200 / baud), as a PC UART would run) has no
  // termios equivalent; failure() then says which. On -1 nothing stays
  // open and a port that was open before stays open. Pending received
  // bytes are discarded.
  int open(int comNumber, unsigned baud, int parity, int dataBits, int stopBits) override;
  // Puts back the line settings found at open and releases the device;
  // harmless when nothing is open. failure() keeps its answer.
  void close() override;
  bool isOpen() const;
  bool isGone() const;
  // The reason of the last failed open, or vanished once the device went
  // away; none after a good open.
  SerialFailure failure() const { return failure_; }
  // For busy: the other process found with the device open (pid 0 when
  // none could be seen), and the device.
  const PortHolder& holder() const { return holder_; }
  const std::string& refusedDevice() const { return refusedDevice_; }

  // True when the byte was handed to the kernel (waiting up to a second
  // for room); false when no port is open, the device is gone or never
  // drains.
  bool putByte(std::uint8_t byte) override;
  // 0..255, or -1 at once when nothing has arrived (or the device is
  // gone and everything it delivered has been read).
  int getByte() override;
  // Waits 100 ms (a tenth of that on a test clock ten times fast, see
  // tick_clock.h), then discards everything received so far. False when no
  // port is open or the device went away (then at once).
  bool flush() override;
  // Readable when a byte can be read, TimedOut after timeoutMs, Gone when
  // no port is open or the device is gone.
  Wait waitReadable(int timeoutMs) override;

 private:
  int refuse(SerialFailure why);
  bool fill();
  void markGone();

  PortTable ports{};
  int flushMs{100};
  int fd{-1};
  bool gone{false};
  SerialFailure failure_{SerialFailure::none};
  PortHolder holder_{};
  std::string refusedDevice_;
  termios saved{};
  std::uint8_t rx[512]{};
  std::size_t rxHead{0};
  std::size_t rxTail{0};
};

}  // namespace tessaly

#endif
