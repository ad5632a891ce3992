#include "platform/serial_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "platform/tick_clock.h"

namespace tessaly {

namespace {

using Clock = std::chrono::steady_clock;

struct SpeedEntry {
  unsigned baud;
  speed_t speed;
};

constexpr SpeedEntry kSpeeds[] = {{50, B50},     {75, B75},       {110, B110},    {134, B134},
                                  {150, B150},   {200, B200},     {300, B300},    {600, B600},
                                  {1200, B1200}, {1800, B1800},   {2400, B2400},  {4800, B4800},
                                  {9600, B9600}, {19200, B19200}, {38400, B38400}};

// The rate a PC UART would run at for baud, mapped onto the nearest termios
// speed within 2 %; B0 when there is none.
speed_t termiosSpeed(unsigned baud) {
  const double actual = 115200.0 / double(115200 / baud);
  for (const auto& entry : kSpeeds)
    if (std::abs(actual - entry.baud) <= 0.02 * entry.baud) return entry.speed;
  return B0;
}

int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? int(left.count()) : 0;
}

// A pty has no modem lines; that is not a failure.
bool modemLinesOn(int fd) {
  const int lines = TIOCM_DTR | TIOCM_RTS;
  return ioctl(fd, TIOCMBIS, &lines) == 0 || errno == ENOTTY || errno == EINVAL;
}

// Why open(2) refused a device; none for a reason the user can do nothing with.
SerialFailure openFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
      return SerialFailure::noDevice;
    case EBUSY:
      return SerialFailure::busy;
    case EACCES:
    case EPERM:
    case EROFS:
      return SerialFailure::permission;
    default:
      return SerialFailure::none;
  }
}

}  // namespace

TSerialDriver::TSerialDriver() : TSerialDriver(testClockRate()) {}

TSerialDriver::TSerialDriver(double clockRate)
    : flushMs{int(std::lround(100 / (clockRate > 0 ? clockRate : 1.0)))} {}

TSerialDriver::~TSerialDriver() { close(); }

void TSerialDriver::comSaveVectors(const PortTable& table) { ports = table; }

int TSerialDriver::refuse(SerialFailure why) {
  failure_ = why;
  if (why != SerialFailure::busy) holder_ = {};
  return -1;
}

int TSerialDriver::open(int comNumber, unsigned baud, int parity, int dataBits, int stopBits) {
  if (comNumber < 1 || comNumber > 4 || baud < 1 || baud > 38400 || parity < 0 || parity > 2 ||
      dataBits < 5 || dataBits > 8 || stopBits < 1 || stopBits > 2)
    return refuse(SerialFailure::settingsRefused);

  const speed_t speed = termiosSpeed(baud);
  const std::string& path = ports[std::size_t(comNumber - 1)];
  if (fd >= 0) return refuse(SerialFailure::busy);
  if (path.empty()) return refuse(SerialFailure::noDevice);
  if (speed == B0) return refuse(SerialFailure::settingsRefused);

  holder_ = {};
  refusedDevice_ = path;
  const int f = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (f < 0) return refuse(openFailure(errno));

  termios old{};
  if (tcgetattr(f, &old) != 0) {
    const int error = errno;
    ::close(f);
    return refuse(error == ENOTTY || error == EINVAL ? SerialFailure::notTerminal
                                                     : SerialFailure::vanished);
  }
  // A reader on the line (a terminal program, a modem manager, "sleep < /dev/ttyUSB0") would
  // take bytes of the exchange: refused before the line's settings are touched.
  if (const std::vector<PortHolder> others = portHolders("", path); !others.empty()) {
    ::close(f);
    holder_ = others.front();
    return refuse(SerialFailure::busy);
  }
  if (flock(f, LOCK_EX | LOCK_NB) != 0) {
    ::close(f);
    return refuse(SerialFailure::busy);
  }
  ioctl(f, TIOCEXCL);

  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  termios tio = old;
  cfmakeraw(&tio);
  tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
  tio.c_cflag &= ~tcflag_t(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
  tio.c_cflag |= kSizes[dataBits - 5] | CLOCAL | CREAD;
  if (stopBits == 2) tio.c_cflag |= CSTOPB;
  if (parity == 1)
    tio.c_cflag |= PARENB;
  else if (parity == 2)
    tio.c_cflag |= PARENB | PARODD;
  // With VMIN 1 a non-blocking read of nothing is EAGAIN, so that 0 can
  // only mean a hang-up.
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  cfsetispeed(&tio, speed);
  cfsetospeed(&tio, speed);

  // Read the settings back: a driver may quietly refuse some of them.
  const tcflag_t kFormat = CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS;
  termios check{};
  const bool applied = tcsetattr(f, TCSANOW, &tio) == 0 && tcgetattr(f, &check) == 0 &&
                       (check.c_cflag & kFormat) == (tio.c_cflag & kFormat) &&
                       cfgetospeed(&check) == speed && (check.c_iflag & (IXON | IXOFF)) == 0;
  if (!applied || !modemLinesOn(f)) {
    tcsetattr(f, TCSANOW, &old);
    ioctl(f, TIOCNXCL);
    ::close(f);
    return refuse(SerialFailure::settingsRefused);
  }

  tcflush(f, TCIOFLUSH);
  fd = f;
  saved = old;
  gone = false;
  failure_ = SerialFailure::none;
  rxHead = rxTail = 0;
  return 0;
}

void TSerialDriver::close() {
  if (fd < 0) return;
  // On a vanished device these fail; there is nothing left to restore.
  tcsetattr(fd, TCSANOW, &saved);
  // The flag outlives this descriptor while anyone else holds the device.
  ioctl(fd, TIOCNXCL);
  ::close(fd);
  fd = -1;
  gone = false;
  rxHead = rxTail = 0;
}

bool TSerialDriver::isOpen() const { return fd >= 0; }

bool TSerialDriver::isGone() const { return gone; }

void TSerialDriver::markGone() {
  gone = true;
  failure_ = SerialFailure::vanished;
}

bool TSerialDriver::putByte(std::uint8_t byte) {
  const auto deadline = Clock::now() + std::chrono::seconds(1);

  while (fd >= 0 && !gone) {
    const ssize_t n = ::write(fd, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      markGone();
      break;
    }

    pollfd p{fd, POLLOUT, 0};
    const int ms = remainingMs(deadline);
    const int r = poll(&p, 1, ms);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
      markGone();
    else if (r == 0)
      break;
  }
  return false;
}

// Pulls whatever the kernel holds into rx; false when nothing came.
bool TSerialDriver::fill() {
  if (fd < 0 || gone) return false;
  for (;;) {
    const ssize_t n = ::read(fd, rx, sizeof rx);
    if (n > 0) {
      rxHead = 0;
      rxTail = std::size_t(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    // End of file on a terminal is a hang-up, like EIO.
    if (n == 0 || errno != EAGAIN) markGone();
    return false;
  }
}

int TSerialDriver::getByte() {
  if (rxHead == rxTail && !fill()) return -1;
  return rx[rxHead++];
}

bool TSerialDriver::flush() {
  if (fd < 0 || gone) return false;

  const auto deadline = Clock::now() + std::chrono::milliseconds(flushMs);
  for (;;) {
    const int ms = remainingMs(deadline);
    if (ms == 0) break;
    // No events asked: poll only wakes early for a hang-up.
    pollfd p{fd, 0, 0};
    const int r = poll(&p, 1, ms);
    if (r < 0 && errno == EINTR) continue;
    if (r != 0) {
      markGone();
      return false;
    }
  }

  rxHead = rxTail = 0;
  tcflush(fd, TCIFLUSH);
  while (fill()) rxHead = rxTail = 0;
  return !gone;
}

TBytePort::Wait TSerialDriver::waitReadable(int timeoutMs) {
  if (rxHead != rxTail) return Wait::Readable;
  if (fd < 0 || gone) return Wait::Gone;

  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int r = poll(&p, 1, remainingMs(deadline));
    if (r < 0 && errno == EINTR) continue;
    if (r == 0) return Wait::TimedOut;
    // A hang-up may come with POLLIN; only the read tells.
    if (r > 0 && fill()) return Wait::Readable;
    if (r < 0 || gone || (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      markGone();
      return Wait::Gone;
    }
  }
}

}  // namespace tessaly
