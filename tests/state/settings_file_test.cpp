/*
 * Checks how settings text becomes ports, printer and switches. parseSettings and readSettings
 * start from an optional base, so the system's file can be read first and the user's laid over it.
 * Text they don't know is passed over without an error.
 */
#include "state/settings_file.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(SettingsFile, ReadsPortsAndPrinterAndIgnoresTheRest) {
  // Keys match in any case and with blanks around them. COM5 is beyond the four ports and COM2 has
  // no '=', so both lines are ignored.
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

// Blanks then '#' start a comment; blanks around a value are not part of it.
TEST(SettingsFile, ACommentAfterAValueAndTrailingBlanksAreNotPartOfIt) {
  const struct {
    const char* line;
    const char* device;
  } cases[] = {
      {"COM3=/dev/ttyUSB2   # bench cable", "/dev/ttyUSB2"},
      {"COM3=/dev/ttyUSB2\t# bench cable", "/dev/ttyUSB2"},
      {"COM3=/dev/ttyUSB2 \t \r", "/dev/ttyUSB2"},
      {"COM3 = /dev/ttyUSB2 #", "/dev/ttyUSB2"},
      {"COM3=/dev/tty#2 # the second", "/dev/tty#2"},
      {"COM3=/dev/tty#2", "/dev/tty#2"},
      {"COM3=  # none yet", ""},
      {"COM3=#", ""},
      {"COM3=# the spare cable", ""},
      {"COM3=\r# after a stray carriage return", ""},
  };
  // A '#' starts a comment only after a blank or right after the '='; in "/dev/tty#2" it is part
  // of the device name. A carriage return counts as a blank, so "COM3=\r#" gives an empty value.
  for (const auto& c : cases)
    EXPECT_EQ(parseSettings(std::string(c.line) + "\n").com[2], c.device) << c.line;
  const Settings s = parseSettings("PRN=/tmp/report.txt  # for the shelf\nVERIFY=1 # always\n");
  EXPECT_EQ(s.printer, "/tmp/report.txt");
  EXPECT_TRUE(s.verify);
}

// The user's file over the system's: each key the user gives wins, an empty one too.
TEST(SettingsFile, TheUsersKeysWinOverTheSystemsFile) {
  const Settings system =
      parseSettings("COM1=/dev/ttyUSB0\nCOM2=/dev/ttyUSB1\nPRN=/dev/lp0\nVERIFY=1\nBACKUP=off\n");
  // An empty value is still a given one: "BACKUP=" replaces "off", whereas COM1 and PRN, which the
  // user doesn't name, keep the system's values.
  const Settings s = parseSettings("com2=/dev/ttyACM0\nVERIFY=0\nBACKUP=\n", system);
  EXPECT_EQ(s.com[0], "/dev/ttyUSB0");
  EXPECT_EQ(s.com[1], "/dev/ttyACM0");
  EXPECT_EQ(s.printer, "/dev/lp0");
  EXPECT_FALSE(s.verify);
  EXPECT_EQ(s.backup, "");
  // A file that can't be read, or no file name at all, leaves the base as it was.
  EXPECT_EQ(readSettings("/nonexistent/zq481.INI", system).com[0], "/dev/ttyUSB0");
  EXPECT_EQ(readSettings("", system).printer, "/dev/lp0");
}

TEST(SettingsFile, AMissingFileGivesNoSettings) {
  const Settings s = readSettings("/nonexistent/zq481.INI");
  for (const auto& c : s.com) EXPECT_TRUE(c.empty());
  EXPECT_TRUE(s.printer.empty());
}

}  // namespace
}  // namespace tessaly
