/*
 * Drives the serial driver against a pty pair, with the test acting as the device on the master
 * side. The fixture configures four ports, of which only the first can be opened, and keeps its
 * own descriptor on the slave to inspect the terminal settings. The tests cover refused opens,
 * settings applied and put back, bytes in both directions, a line that disappears, and two drivers
 * at once.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/serial_driver.h"

namespace {

// A pty pair: the driver opens the slave, the test plays the far end on
// the master and keeps a slave descriptor of its own to see the settings.
class SerialDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    path = ptsname(master);
    // Stays open through the whole test, so settings can be read before the driver opens and after
    // it closes. It also keeps the slave side in use: on Linux, reading a master whose slaves are
    // all closed fails.
    watcher = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(watcher, 0);
    // COM1 is the pty, COM2 has no device, COM3 names an absent one and COM4 exists but is not a
    // terminal.
    driver.setPorts({path, "", "/nonexistent/ttyUSB9", "/dev/null"});
  }

  void TearDown() override {
    driver.close();
    // A negative descriptor means never opened or already closed by the test, and is skipped.
    if (watcher >= 0) ::close(watcher);
    if (master >= 0) ::close(master);
  }

  // The pty moves bytes asynchronously; wait for them with a deadline.
  std::vector<std::uint8_t> fromDriver(std::size_t n) {
    // Returns early with fewer than n bytes after two seconds of silence, so a lost byte shows as
    // a failed comparison and not as a hang.
    std::vector<std::uint8_t> got;
    std::uint8_t b = 0;
    pollfd p{master, POLLIN, 0};
    while (got.size() < n && poll(&p, 1, 2000) == 1 && ::read(master, &b, 1) == 1) got.push_back(b);
    return got;
  }

  // waitReadable gives 1 for data, 0 for a timeout and -1 for a failed line; the last two both end
  // the loop.
  std::vector<std::uint8_t> fromMaster(std::size_t n) {
    std::vector<std::uint8_t> got;
    while (got.size() < n && driver.waitReadable(2000) == 1)
      got.push_back(std::uint8_t(driver.getByte()));
    return got;
  }

  termios settings() const {
    termios t{};
    tcgetattr(watcher, &t);
    return t;
  }

  int master{-1};
  int watcher{-1};
  std::string path;
  TSerialDriver driver;
};

}  // namespace

TEST_F(SerialDriver, OpenRefusesBadArgumentsAndMissingPorts) {
  // Each row differs from the accepted 1, 9600, 0, 8, 1 in a single field, so a refusal can be put
  // down to that field. COM 0 and 5 lie just outside the range, and 38401 is one off a valid
  // speed.
  const struct {
    int com;
    unsigned baud;
    int parity, data, stop;
  } bad[] = {
      {0, 9600, 0, 8, 1},  {5, 9600, 0, 8, 1}, {1, 0, 0, 8, 1},
      {1, 38401, 0, 8, 1}, {1, 1000, 0, 8, 1}, {1, 9600, 3, 8, 1},
      {1, 9600, -1, 8, 1}, {1, 9600, 0, 4, 1}, {1, 9600, 0, 9, 1},
      {1, 9600, 0, 8, 0},  {1, 9600, 0, 8, 3}, {2, 9600, 0, 8, 1},  // no device configured
      {3, 9600, 0, 8, 1},                                           // missing device
      {4, 9600, 0, 8, 1},                                           // not a serial line
  };
  for (const auto& c : bad) {
    EXPECT_EQ(driver.open(c.com, c.baud, c.parity, c.data, c.stop), -1)
        << "COM" << c.com << " " << c.baud << " " << c.parity << c.data << c.stop;
    EXPECT_FALSE(driver.isOpen());
  }

  // The lock sits on a separate descriptor and so conflicts with the driver's own. Once it is
  // closed the same open succeeds, which also shows that the refused tries left nothing locked.
  const int other = ::open(path.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(driver.open(1, 9600, 0, 8, 1), -1) << "held by another program";
  ::close(other);
  EXPECT_EQ(driver.open(1, 9600, 0, 8, 1), 0);
}

TEST_F(SerialDriver, OpensRawAndPutsTheOldSettingsBack) {
  const termios before = settings();
  // A pty keeps 8 bits without parity whatever it is told; the driver
  // reads the settings back and refuses rather than run on wrong ones.
  EXPECT_EQ(driver.open(1, 9600, 1, 7, 1), -1);
  EXPECT_EQ(driver.open(1, 9600, 2, 8, 1), -1);

  ASSERT_EQ(driver.open(1, 38400, 0, 8, 2), 0);
  termios t = settings();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B38400));
  // Two stop bits must set CSTOPB; the second open below asks for one and must find it cleared
  // again.
  EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS), tcflag_t(CS8 | CSTOPB));
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  // With software flow control on, the bytes 0x11 and 0x13 would be taken as start and stop
  // signals and never reach the program.
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
  driver.close();

  ASSERT_EQ(driver.open(1, 9600, 0, 8, 1), 0);
  t = settings();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB | PARENB), tcflag_t(CS8));
  driver.close();

  // Compared after two rounds of open and close, so the second open must not have saved the first
  // one's raw settings as the old ones.
  t = settings();
  EXPECT_EQ(t.c_lflag, before.c_lflag);
  EXPECT_EQ(t.c_cflag, before.c_cflag);
  EXPECT_EQ(t.c_iflag, before.c_iflag);
  // Exclusive use ends with the close: the next open works.
  EXPECT_EQ(driver.open(1, 9600, 0, 8, 1), 0);
}

TEST_F(SerialDriver, MovesEveryByteValueAndFlushDiscardsWhatCame) {
  ASSERT_EQ(driver.open(1, 9600, 0, 8, 1), 0);
  EXPECT_EQ(driver.getByte(), -1);

  for (int b : {0x11, 0x13, 0x00, 0xFF}) EXPECT_EQ(driver.putByte(std::uint8_t(b)), 0);
  EXPECT_EQ(fromDriver(4), (std::vector<std::uint8_t>{0x11, 0x13, 0x00, 0xFF}));

  // A line in its usual text mode would turn 0x0D into 0x0A, so this answer arrives unchanged only
  // in raw mode.
  const std::uint8_t answer[] = {0xFF, 0x0D, 0x0A, 0x11};
  ASSERT_EQ(::write(master, answer, sizeof answer), 4);
  EXPECT_EQ(fromMaster(4), std::vector<std::uint8_t>(answer, answer + 4));
  EXPECT_EQ(driver.getByte(), -1);
  // Silence on a healthy line is 0, unlike the -1 of a line that has gone.
  EXPECT_EQ(driver.waitReadable(30), 0);

  ASSERT_EQ(::write(master, answer, sizeof answer), 4);
  EXPECT_EQ(driver.flush(), 0);
  EXPECT_EQ(driver.getByte(), -1);
}

TEST_F(SerialDriver, VanishedDeviceFailsAtOnce) {
  ASSERT_EQ(driver.open(1, 9600, 0, 8, 1), 0);
  ::close(master);
  // Keeps TearDown from closing the same number twice.
  master = -1;

  // Closing the master hangs up the slave. The result must be -1 and not the 0 of a timeout, and
  // the calls after it must go on failing until the driver is closed.
  EXPECT_EQ(driver.waitReadable(5000), -1);
  EXPECT_TRUE(driver.isGone());
  EXPECT_EQ(driver.getByte(), -1);
  EXPECT_EQ(driver.putByte(0x18), -1);
  EXPECT_EQ(driver.flush(), -1);
  driver.close();
  EXPECT_FALSE(driver.isOpen());
}

TEST(ComDriver, OpenOfAMissingDeviceFails) {
  comSaveVectors({"/nonexistent/ttyUSB0", "", "", ""});
  EXPECT_EQ(comOpen(1, 9600, 0, 8, 1), -1);
  EXPECT_FALSE(comIsOpen());
  // With no port open, reading and writing report failure by -1.
  EXPECT_EQ(comGetByte(), -1);
  EXPECT_EQ(comPutByte(0x18), -1);
}

TEST_F(SerialDriver, DriverObjectsHoldLinesOfTheirOwnAtOnce) {
  const int master2 = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(master2, 0);
  ASSERT_EQ(grantpt(master2), 0);
  ASSERT_EQ(unlockpt(master2), 0);
  TSerialDriver second;
  second.setPorts({ptsname(master2), "", "", ""});

  // Both objects open their own COM1, which works only if port table and descriptor belong to the
  // object. Each master must then receive just the byte sent through its own driver.
  ASSERT_EQ(driver.open(1, 9600, 0, 8, 1), 0);
  ASSERT_EQ(second.open(1, 9600, 0, 8, 1), 0);
  EXPECT_EQ(second.putByte(0x42), 0);
  EXPECT_EQ(driver.putByte(0x18), 0);
  EXPECT_EQ(fromDriver(1), std::vector<std::uint8_t>{0x18});
  std::uint8_t b = 0;
  pollfd p{master2, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  ASSERT_EQ(::read(master2, &b, 1), 1);
  EXPECT_EQ(b, 0x42);

  // Closing one leaves the other open.
  second.close();
  EXPECT_TRUE(driver.isOpen());
  EXPECT_EQ(driver.putByte(0x06), 0);
  EXPECT_EQ(fromDriver(1), std::vector<std::uint8_t>{0x06});
  ::close(master2);
}
