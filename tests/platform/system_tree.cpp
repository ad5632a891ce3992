/*
 * Lays out a small copy of the system directories under a temporary root, for code that looks for
 * serial ports and the programs using them. Adapters, built-in ports and processes are all made
 * from two steps, writing a file and making a link, which create the parent folders they need.
 * Paths are given as on a real system and placed below the root; the destructor removes the whole
 * tree.
 */
#include "system_tree.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

SystemTree::SystemTree() {
  char dir[] = "/tmp/zq481-sys-XXXXXX";
  if (mkdtemp(dir)) root_ = dir;
}

SystemTree::~SystemTree() {
  // The error code keeps remove_all from throwing out of a destructor. An empty root means that no
  // folder was made, so there is nothing to remove.
  std::error_code ec;
  if (!root_.empty()) fs::remove_all(root_, ec);
}

void SystemTree::file(const std::string& inside, const std::string& text) const {
  fs::create_directories(fs::path(path(inside)).parent_path());
  std::ofstream(path(inside)) << text;
}

// The target is stored as given and need not exist; a relative one counts from the folder that
// holds the link.
void SystemTree::link(const std::string& inside, const std::string& target) const {
  fs::create_directories(fs::path(path(inside)).parent_path());
  fs::create_symlink(target, path(inside));
}

void SystemTree::usbAdapter(const Usb& usb, const std::string& node) const {
  const std::string device = "/sys/devices/pci0000:00/0000:00:14.0/usb1/" + usb.usbPort;
  file(device + "/idVendor", usb.vendorId + "\n");
  file(device + "/idProduct", usb.productId + "\n");
  if (!usb.manufacturer.empty()) file(device + "/manufacturer", usb.manufacturer + "\n");
  file(device + "/product", usb.product + "\n");
  if (!usb.serial.empty()) file(device + "/serial", usb.serial + "\n");
  std::string port = device + "/" + usb.usbPort + ":1.0";
  // USB serial ports have one more folder, named after the tty, than ttyACM ports:
  // 1-1:1.0/ttyUSB0/tty/ttyUSB0 against 1-4:1.0/tty/ttyACM0.
  if (usb.tty.rfind("ttyUSB", 0) == 0) port += "/" + usb.tty;
  file(port + "/tty/" + usb.tty + "/dev", "188:0\n");
  link(port + "/driver", "../../../../../../../bus/usb/drivers/" + usb.driver);
  // Cuts off the 13 characters of "/sys/devices/", since the link climbs from /sys/class/tty to
  // /sys and names devices again.
  link("/sys/class/tty/" + usb.tty, "../../devices/" + port.substr(13) + "/tty/" + usb.tty);
  link(port + "/tty/" + usb.tty + "/device", "../..");
  if (node.empty())
    file("/dev/" + usb.tty);
  else
    link("/dev/" + usb.tty, node);
}

void SystemTree::builtIn(const std::string& tty, int type) const {
  // One UART controller per port, as the kernel lays them out.
  const std::string controller = "/sys/devices/pnp0/" + tty;
  const std::string port = controller + "/" + tty + ":0/" + tty + ":0.0";
  // The controller's driver is called serial and the port's own is called port, so a search that
  // stops at the nearest driver link gets the less useful name.
  link(controller + "/driver", "../../../bus/pnp/drivers/serial");
  link(port + "/driver", "../../../../../bus/serial-base/drivers/port");
  file(port + "/tty/" + tty + "/type", std::to_string(type) + "\n");
  link(port + "/tty/" + tty + "/device", "../..");
  link("/sys/class/tty/" + tty, "../.." + port.substr(4) + "/tty/" + tty);
  file("/dev/" + tty);
}

void SystemTree::process(int pid, const std::string& program,
                         const std::vector<std::string>& open) const {
  const std::string dir = "/proc/" + std::to_string(pid);
  file(dir + "/comm", program + "\n");
  // Numbering starts behind the three standard streams.
  int fd = 3;
  for (const std::string& target : open) {
    const std::string n = std::to_string(fd++);
    // Every pty master is opened as /dev/ptmx, so the link alone cannot tell which pty it is. The
    // tty-index line does: "ptmx:5" stands for the far end of /dev/pts/5.
    if (target.rfind("ptmx:", 0) == 0) {
      link(dir + "/fd/" + n, "/dev/ptmx");
      file(dir + "/fdinfo/" + n, "pos:\t0\nflags:\t02\ntty-index:\t" + target.substr(5) + "\n");
    } else {
      link(dir + "/fd/" + n, target);
    }
  }
}
