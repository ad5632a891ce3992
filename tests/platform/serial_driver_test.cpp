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

using namespace tessaly;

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
    watcher = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(watcher, 0);
    driver.comSaveVectors({path, "", "/nonexistent/ttyUSB9", "/dev/null"});
  }

  void TearDown() override {
    driver.close();
    if (watcher >= 0) ::close(watcher);
    if (master >= 0) ::close(master);
  }

  // The pty moves bytes asynchronously; wait for them with a deadline.
  std::vector<std::uint8_t> fromDriver(std::size_t n) {
    std::vector<std::uint8_t> got;
    std::uint8_t b = 0;
    pollfd p{master, POLLIN, 0};
    while (got.size() < n && poll(&p, 1, 2000) == 1 && ::read(master, &b, 1) == 1) got.push_back(b);
    return got;
  }

  std::vector<std::uint8_t> fromMaster(std::size_t n) {
    std::vector<std::uint8_t> got;
    while (got.size() < n && driver.waitReadable(2000) == TBytePort::Wait::Readable)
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

TEST_F(SerialDriver, OpenRefusesBadArgumentsAndMissingPortsAndSaysWhy) {
  constexpr SerialFailure kSettings = SerialFailure::settingsRefused;
  const struct {
    int com;
    unsigned baud;
    int parity, data, stop;
    SerialFailure why;
  } bad[] = {
      {0, 9600, 0, 8, 1, kSettings},
      {5, 9600, 0, 8, 1, kSettings},
      {1, 0, 0, 8, 1, kSettings},
      {1, 38401, 0, 8, 1, kSettings},
      {1, 1000, 0, 8, 1, kSettings},
      {1, 9600, 3, 8, 1, kSettings},
      {1, 9600, -1, 8, 1, kSettings},
      {1, 9600, 0, 4, 1, kSettings},
      {1, 9600, 0, 9, 1, kSettings},
      {1, 9600, 0, 8, 0, kSettings},
      {1, 9600, 0, 8, 3, kSettings},
      {2, 9600, 0, 8, 1, SerialFailure::noDevice},     // no device configured
      {3, 9600, 0, 8, 1, SerialFailure::noDevice},     // missing device
      {4, 9600, 0, 8, 1, SerialFailure::notTerminal},  // not a serial line
  };
  for (const auto& c : bad) {
    EXPECT_EQ(driver.open(c.com, c.baud, c.parity, c.data, c.stop), -1)
        << "COM" << c.com << " " << c.baud << " " << c.parity << c.data << c.stop;
    EXPECT_FALSE(driver.isOpen());
    EXPECT_EQ(driver.failure(), c.why)
        << "COM" << c.com << " " << c.baud << " " << c.parity << c.data << c.stop;
  }

  const int other = ::open(path.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(driver.open(1, 9600, 0, 8, 1), -1) << "held by another program";
  EXPECT_EQ(driver.failure(), SerialFailure::busy);
  ::close(other);
  EXPECT_EQ(driver.open(1, 9600, 0, 8, 1), 0);
  EXPECT_EQ(driver.failure(), SerialFailure::none);
  EXPECT_EQ(driver.open(1, 9600, 0, 8, 1), -1) << "a port is open already";
  EXPECT_TRUE(driver.isOpen());
}

TEST_F(SerialDriver, OpensRawAndPutsTheOldSettingsBack) {
  const termios before = settings();
  // A pty keeps 8 bits without parity whatever it is told; the driver
  // reads the settings back and refuses rather than run on wrong ones.
  EXPECT_EQ(driver.open(1, 9600, 1, 7, 1), -1);
  EXPECT_EQ(driver.open(1, 9600, 2, 8, 1), -1);
  EXPECT_EQ(driver.failure(), SerialFailure::settingsRefused);

  ASSERT_EQ(driver.open(1, 38400, 0, 8, 2), 0);
  termios t = settings();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B38400));
  EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS), tcflag_t(CS8 | CSTOPB));
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
  driver.close();

  ASSERT_EQ(driver.open(1, 9600, 0, 8, 1), 0);
  t = settings();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB | PARENB), tcflag_t(CS8));
  driver.close();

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

  for (int b : {0x11, 0x13, 0x00, 0xFF}) EXPECT_TRUE(driver.putByte(std::uint8_t(b)));
  EXPECT_EQ(fromDriver(4), (std::vector<std::uint8_t>{0x11, 0x13, 0x00, 0xFF}));

  const std::uint8_t answer[] = {0xFF, 0x0D, 0x0A, 0x11};
  ASSERT_EQ(::write(master, answer, sizeof answer), 4);
  EXPECT_EQ(fromMaster(4), std::vector<std::uint8_t>(answer, answer + 4));
  EXPECT_EQ(driver.getByte(), -1);
  EXPECT_EQ(driver.waitReadable(30), TBytePort::Wait::TimedOut);

  ASSERT_EQ(::write(master, answer, sizeof answer), 4);
  EXPECT_TRUE(driver.flush());
  EXPECT_EQ(driver.getByte(), -1);
}

TEST_F(SerialDriver, VanishedDeviceFailsAtOnce) {
  ASSERT_EQ(driver.open(1, 9600, 0, 8, 1), 0);
  ::close(master);
  master = -1;

  EXPECT_EQ(driver.waitReadable(5000), TBytePort::Wait::Gone);
  EXPECT_TRUE(driver.isGone());
  EXPECT_EQ(driver.getByte(), -1);
  EXPECT_FALSE(driver.putByte(0x18));
  EXPECT_FALSE(driver.flush());
  driver.close();
  EXPECT_FALSE(driver.isOpen());
  // The reason outlives the close, for the message that follows it.
  EXPECT_EQ(driver.failure(), SerialFailure::vanished);
}

TEST(SerialDriverClosed, ByteOperationsFail) {
  TSerialDriver driver;
  EXPECT_EQ(driver.getByte(), -1);
  EXPECT_FALSE(driver.putByte(0x18));
  EXPECT_FALSE(driver.flush());
  EXPECT_EQ(driver.waitReadable(10), TBytePort::Wait::Gone);
}

TEST_F(SerialDriver, DriverObjectsHoldLinesOfTheirOwnAtOnce) {
  const int master2 = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(master2, 0);
  ASSERT_EQ(grantpt(master2), 0);
  ASSERT_EQ(unlockpt(master2), 0);
  TSerialDriver second;
  second.comSaveVectors({ptsname(master2), "", "", ""});

  ASSERT_EQ(driver.open(1, 9600, 0, 8, 1), 0);
  ASSERT_EQ(second.open(1, 9600, 0, 8, 1), 0);
  EXPECT_TRUE(second.putByte(0x42));
  EXPECT_TRUE(driver.putByte(0x18));
  EXPECT_EQ(fromDriver(1), std::vector<std::uint8_t>{0x18});
  std::uint8_t b = 0;
  pollfd p{master2, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  ASSERT_EQ(::read(master2, &b, 1), 1);
  EXPECT_EQ(b, 0x42);

  // Closing one leaves the other open.
  second.close();
  EXPECT_TRUE(driver.isOpen());
  EXPECT_TRUE(driver.putByte(0x06));
  EXPECT_EQ(fromDriver(1), std::vector<std::uint8_t>{0x06});
  ::close(master2);
}
