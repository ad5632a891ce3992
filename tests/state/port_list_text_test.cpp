/*
 * Checks the words shown for a serial port: its state, the advice that goes with it, its adapter
 * and its COM names. The ports are filled in by hand and passed to the text functions, so no
 * device is opened and the results don't depend on the machine.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "state/port_list_text.h"

using namespace tessaly;

TEST(PortListText, EachStateSaysWhatToDo) {
  // Gives each case a fresh port with the same device, so cases differ only in the fields set
  // below.
  auto port = [](PortState state) {
    SerialPortInfo p;
    p.device = "/dev/ttyUSB0";
    p.state = state;
    return p;
  };
  SerialPortInfo held = port(PortState::busy);
  held.holders = {{4242, "minicom"}, {77, ""}};
  SerialPortInfo brltty = port(PortState::brltty);
  brltty.holders = {{812, "brltty"}};
  SerialPortInfo notInGroup = port(PortState::noPermission);
  notInGroup.group = "dialout";
  // The three permission cases build on one another: neither flag set asks for usermod,
  // groupListsUser alone asks for a new login, and sessionInGroup rules the group out as the
  // cause, leaving only the ls hint.
  SerialPortInfo pending = notInGroup;
  pending.groupListsUser = true;
  SerialPortInfo inGroup = notInGroup;
  inGroup.sessionInGroup = true;
  SerialPortInfo failed = port(PortState::unavailable);
  failed.error = EIO;
  // Entries in com count from 0, so 2 is COM3. The settings name a device for it, hence the advice
  // to correct that line. The port below has index 1, for which the settings hold nothing, so it
  // gets no advice.
  SerialPortInfo configured = port(PortState::missing);
  configured.com = {2};
  SerialPortInfo fromDefaults = port(PortState::missing);
  fromDefaults.com = {1};

  Settings settings;
  settings.com[2] = "/dev/ttyUSB0";
  const struct {
    SerialPortInfo port;
    const char* state;
    const char* fix;
  } cases[] = {
      {port(PortState::free), "free", ""},
      {held, "busy: held by another program (minicom, pid 4242; pid 77)",
       "close that program first, or use another port"},
      {port(PortState::busy), "busy: held by another program",
       "close that program first, or use another port"},
      {brltty, "not openable: claimed by brltty, the braille display driver (brltty, pid 812)",
       "without a braille display: sudo apt remove brltty, then plug the adapter in again"},
      {notInGroup, "not openable: you are not in the group dialout",
       "sudo usermod -aG dialout $USER, then log out and in again"},
      {pending, "not openable: this session began before you were added to the group dialout",
       "log out and in again"},
      {inGroup, "not openable: permission denied", "ls -l /dev/ttyUSB0 shows who may open it"},
      {failed, "not openable: Input/output error", ""},
      {configured, "not there", "plug the adapter in, or correct COM3= in /opt/zq481.INI"},
      {fromDefaults, "not there", ""},
  };
  for (const auto& c : cases) {
    const PortStateText text = portStateText(c.port, settings, "/opt/zq481.INI");
    EXPECT_EQ(text.state, c.state);
    EXPECT_EQ(text.fix, c.fix) << c.state;
  }
}

TEST(PortListText, TheAdapterIsNamedAsFarAsItIsKnown) {
  SerialPortInfo p;
  EXPECT_EQ(portAdapterText(p), "");
  p.driver = "serial";
  EXPECT_EQ(portAdapterText(p), "driver serial");
  p.isUsb = true;
  // With no product name the two ids stand alone; once there is one, they move into parentheses
  // behind it.
  p.usb = {"1a86", "7523", "", "", ""};
  p.driver = "ch341";
  EXPECT_EQ(portAdapterText(p), "1a86:7523, driver ch341");
  p.usb.product = "USB Serial";
  EXPECT_EQ(portAdapterText(p), "USB Serial (1a86:7523), driver ch341");
  p.com = {0, 2};
  EXPECT_EQ(portComText(p), "COM1, COM3");
}
