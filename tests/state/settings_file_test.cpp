#include "state/settings_file.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(SettingsFile, ReadsPortsAndPrinterAndIgnoresTheRest) {
  const Settings s = parseSettings(
      "# cable on the USB adapter\n"
      "COM1=/dev/serial/by-id/usb-cable\r\n"
      "  com3 = /dev/ttyS2  \n"
      "COM5=/dev/ttyS9\n"
      "COM2\n"
      "PRN=/tmp/report.txt\n"
      "COLOUR=blue\n");
  EXPECT_EQ(s.com[0], "/dev/serial/by-id/usb-cable");
  EXPECT_EQ(s.com[1], "");
  EXPECT_EQ(s.com[2], "/dev/ttyS2");
  EXPECT_EQ(s.com[3], "");
  EXPECT_EQ(s.printer, "/tmp/report.txt");
}

TEST(SettingsFile, AMissingFileGivesNoSettings) {
  const Settings s = readSettings("/nonexistent/zq481.INI");
  for (const auto& c : s.com) EXPECT_TRUE(c.empty());
  EXPECT_TRUE(s.printer.empty());
}

}  // namespace
}  // namespace tessaly
