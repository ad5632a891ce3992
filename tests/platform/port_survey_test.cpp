/*
 * Checks how a port survey turns device files, sysfs entries, open files and lock files into a
 * list of serial ports. A made-up folder tree stands in for the machine, and a fake opener answers
 * with chosen errno values and records each request. The first test compares the whole list with a
 * table, then looks at which devices were opened; the second expects nothing from an empty tree.
 * The last one tries the real opener on a pseudo-terminal that it creates and locks itself.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "platform/port_survey.h"
#include "fixtures/system_tree.h"

using namespace tessaly;

namespace {

// Opens as the tree's test says, and remembers what it was asked to open.
class FakeAccess : public PortAccess {
 public:
  std::map<std::string, int> errors;  // by the device's name inside the tree
  std::vector<std::string> tried;
  std::string root;

  // Cuts the tree's folder off the path so that keys read like /dev/ttyUSB2. Set root before the
  // survey runs, or no key in errors matches; a device without an entry opens with 0.
  int tryOpen(const std::string& path) override {
    const std::string inside = path.substr(root.size());
    tried.push_back(inside);
    const auto found = errors.find(inside);
    return found == errors.end() ? 0 : found->second;
  }
};

// Indexes count from 0 and names from 1, so {0} gives "COM1 " with its trailing space.
std::string comText(const std::vector<int>& com) {
  std::string s;
  for (int i : com) s += "COM" + std::to_string(i + 1) + " ";
  return s;
}

}  // namespace

TEST(PortSurvey, FindsTheAdaptersTheirNamesAndWhoHoldsThem) {
  SystemTree t;
  t.usbAdapter(
      {"ttyUSB0", "1-1", "0403", "6001", "FTDI", "FT232R USB UART", "A50285BI", "ftdi_sio"});
  // A relative target resolves to ttyUSB0 inside the tree, not in the machine's own /dev.
  t.link("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "../../ttyUSB0");
  t.usbAdapter({"ttyUSB1", "1-2", "1a86", "7523", "", "USB Serial", "", "ch341"});
  t.usbAdapter({"ttyUSB2", "1-3", "067b", "2303", "Prolific", "USB-Serial", "", "pl2303"});
  t.usbAdapter({"ttyACM0", "1-4", "2341", "0043", "Arduino", "Uno", "", "cdc_acm"});
  t.builtIn("ttyS0", 4);
  t.builtIn("ttyS1", 0);                       // no UART behind it: not listed
  t.file("/sys/class/tty/tty0/dev", "4:0\n");  // a console: no device behind it
  t.file("/dev/pts/5");
  t.process(812, "brltty", {t.path("/dev/ttyUSB1")});
  t.process(4242, "minicom", {t.path("/dev/ttyACM0")});
  // This process has both ends of pty 5 open, yet the table expects pts/5 to be free with no
  // holders: whoever serves the master side does not count as a rival.
  t.process(300, "zq481-radio", {"ptmx:5", t.path("/dev/pts/5")});  // the far end of pts/5
  t.process(301, "bash", {"/dev/pts/0"});
  // Process 4343 has no open files here, so only the lock file ties it to ttyS0.
  t.file("/proc/4343/comm", "picocom\n");
  t.file("/run/lock/LCK..ttyS0", "      4343\n");
  t.file("/run/lock/LCK..ttyUSB0", "      9999\n");  // stale: no such process

  FakeAccess access;
  access.root = t.root();
  access.errors = {{"/dev/ttyUSB2", EACCES}};
  const PortTable configured = {"",
                                "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
                                "/dev/ttyUSB9", "/dev/pts/5"};
  const std::vector<SerialPortInfo> ports = surveySerialPorts(t.root(), configured, access);

  const struct {
    const char* device;
    const char* com;
    PortState state;
    const char* byId;
    const char* vendor;
    const char* product;
    const char* driver;
    std::vector<int> holders;
  } expected[] = {
      // COM1 is the first USB adapter in name order; COM2 is pinned by its stable name.
      {"/dev/ttyACM0", "COM1 ", PortState::busy, "", "2341", "Uno", "cdc_acm", {4242}},
      {"/dev/ttyUSB0",
       "COM2 ",
       PortState::free,
       "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
       "0403",
       "FT232R USB UART",
       "ftdi_sio",
       {}},
      {"/dev/ttyUSB9", "COM3 ", PortState::missing, "", "", "", "", {}},
      {"/dev/pts/5", "COM4 ", PortState::free, "", "", "", "", {}},
      {"/dev/ttyS0", "", PortState::busy, "", "", "", "serial", {4343}},
      {"/dev/ttyUSB1", "", PortState::brltty, "", "1a86", "USB Serial", "ch341", {812}},
      {"/dev/ttyUSB2", "", PortState::noPermission, "", "067b", "USB-Serial", "pl2303", {}},
  };
  // Must stop on a mismatch, because the loop and the fixed indexes after it would read past the
  // end.
  ASSERT_EQ(ports.size(), std::size(expected));
  for (std::size_t i = 0; i < ports.size(); i++) {
    const SerialPortInfo& p = ports[i];
    const auto& e = expected[i];
    SCOPED_TRACE(e.device);
    EXPECT_EQ(p.device, e.device);
    if (p.state != PortState::missing) {
      EXPECT_EQ(p.path, t.path(e.device));
    }
    EXPECT_EQ(comText(p.com), e.com);
    EXPECT_EQ(p.state, e.state);
    EXPECT_EQ(p.byId, e.byId);
    EXPECT_EQ(p.usb.vendorId, e.vendor);
    EXPECT_EQ(p.usb.product, e.product);
    EXPECT_EQ(p.driver, e.driver);
    std::vector<int> pids;
    for (const PortHolder& h : p.holders) pids.push_back(h.pid);
    EXPECT_EQ(pids, e.holders);
  }
  EXPECT_EQ(ports[1].usb.manufacturer, "FTDI");
  EXPECT_EQ(ports[1].usb.serial, "A50285BI");
  EXPECT_EQ(ports[5].holders[0].program, "brltty");
  EXPECT_EQ(ports[4].holders[0].program, "picocom");
  EXPECT_FALSE(ports[6].group.empty());
  // A port another program holds is not opened (opening may toggle its modem lines).
  std::sort(access.tried.begin(), access.tried.end());
  // Of seven ports, three are held and ttyUSB9 is missing, which leaves three to open. Comparing
  // whole lists also catches a device opened twice.
  EXPECT_EQ(access.tried, (std::vector<std::string>{"/dev/pts/5", "/dev/ttyUSB0", "/dev/ttyUSB2"}));
}

TEST(PortSurvey, AnEmptyMachineHasNoPorts) {
  SystemTree t;
  FakeAccess access;
  access.root = t.root();
  EXPECT_TRUE(surveySerialPorts(t.root(), {"", "", "", ""}, access).empty());
}

TEST(PortSurvey, TryOpenTellsWhyADeviceDoesNotOpen) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string pty = ptsname(master);
  SystemPortAccess access;

  EXPECT_EQ(access.tryOpen(pty), 0);
  EXPECT_EQ(access.tryOpen("/etc/hostname"), ENOTTY);
  EXPECT_EQ(access.tryOpen("/nonexistent/ttyUSB0"), ENOENT);
  const int holder = ::open(pty.c_str(), O_RDWR | O_NOCTTY);
  // flock belongs to the open file description, so this second open conflicts with tryOpen even
  // within one process.
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(access.tryOpen(pty), EBUSY);
  ::close(holder);
  // Closing the holder released its lock. The master stays open until after this check, since the
  // pty goes away with it.
  EXPECT_EQ(access.tryOpen(pty), 0);
  ::close(master);
}
