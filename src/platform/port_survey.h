#ifndef TESSALY_PLATFORM_PORT_SURVEY_H
#define TESSALY_PLATFORM_PORT_SURVEY_H

#include <string>
#include <vector>

#include "platform/port_table.h"

namespace tessaly {

// The USB adapter behind a serial port, as the kernel describes it.
struct UsbAdapter {
  std::string vendorId;   // "0403"
  std::string productId;  // "6001"
  std::string manufacturer;
  std::string product;
  std::string serial;
};

// A process that has a port open or locked.
struct PortHolder {
  int pid = 0;
  std::string program;  // its command name; empty when it cannot be seen
};

enum class PortState {
  free,          // opens, and no other program has it
  busy,          // another program has it open or locked
  brltty,        // the braille display driver took it (it grabs many USB serial adapters)
  noPermission,  // this user may not open it
  unavailable,   // it does not open for another reason (error)
  missing,       // named (a COMn of the settings, a kernel entry) but not there
};

struct SerialPortInfo {
  std::string device;  // as the user names it: "/dev/ttyUSB0"
  std::string path;    // where it is opened: the same, but under a test root
  std::string byId;    // its stable "/dev/serial/by-id/..." name, if it has one
  std::string driver;  // the kernel driver: "ftdi_sio", "cdc_acm", "serial8250", ...
  bool isUsb = false;
  UsbAdapter usb;
  std::vector<int> com;  // which of COM1..COM4 (0..3) name it
  PortState state = PortState::free;
  int error = 0;  // errno of the failed open (unavailable, noPermission)
  std::vector<PortHolder> holders;
  // For noPermission: the device's group, whether this session is in it, and whether the group
  // file lists the user (added since the session began).
  std::string group;
  bool sessionInGroup = false;
  bool groupListsUser = false;
};

// How the survey tries a device; tests put a fake in its place.
class PortAccess {
 public:
  virtual ~PortAccess() = default;
  // Opens path for reading and writing as the serial driver does (exclusive, no settings
  // changed) and closes it again: 0, or the errno of the failure (EBUSY when another program
  // holds it exclusively or locked).
  virtual int tryOpen(const std::string& path) = 0;
};

class SystemPortAccess : public PortAccess {
 public:
  int tryOpen(const std::string& path) override;
};

// The other processes that have the device open or hold its lock file, as surveySerialPorts
// finds them (a pseudo-terminal's far end does not count). root as for surveySerialPorts.
std::vector<PortHolder> portHolders(const std::string& root, const std::string& device);

// The serial ports of the machine: every tty the kernel has hardware behind (a built-in ttyS
// port only with a UART fitted), and every device the configured COM1..COM4 name. Entries that
// COM ports name come first, in COM order, then the others by name. configured holds the
// settings file's COMn paths (empty: not set; those take the default order of the devices under
// root/dev). root is "" for the machine itself, or a folder that holds sys/, dev/, proc/ and
// run/lock/ of a test tree. Nothing is written or left open; free ports are opened once.
std::vector<SerialPortInfo> surveySerialPorts(const std::string& root, const PortTable& configured,
                                              PortAccess& access);

}  // namespace tessaly

#endif
