/*
 * Checks which four devices become the default ports and which configured entries count as
 * present. Empty files will do for the first, as only names matter there; the second needs a pty,
 * because an ordinary file must not count.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/port_table.h"

using namespace tessaly;

TEST(PortTable, UsbAdaptersComeFirstInNameOrder) {
  char dir[] = "/tmp/zq481-dev-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string d = dir;
  for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "tty1"})
    std::ofstream{d + "/" + name};

  const PortTable table = defaultPortTable(d);
  // Numbers compare by value, so ttyUSB2 precedes ttyUSB10, and the console tty1 is left out.
  EXPECT_EQ(table, (PortTable{d + "/ttyACM0", d + "/ttyUSB2", d + "/ttyUSB10", d + "/ttyS0"}));

  for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "tty1"})
    std::remove((d + "/" + name).c_str());
  // With no device found, the four ttyS names are given although none exists.
  EXPECT_EQ(defaultPortTable(d),
            (PortTable{d + "/ttyS0", d + "/ttyS1", d + "/ttyS2", d + "/ttyS3"}));
  ::rmdir(dir);
}

TEST(PortTable, CountsOnlyDevicesThatArePresent) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);

  EXPECT_EQ(serialPortCount({ptsname(master), "", "/nonexistent/ttyUSB0", "/etc/hostname"}), 1);
  EXPECT_EQ(serialPortCount({"", "", "", ""}), 0);
  ::close(master);
}
