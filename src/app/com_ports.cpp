/*
 * Decides which device each numbered port uses and counts those that are present. USB serial
 * devices take the first entries and /dev/ttyS names fill the rest, then any path given in the
 * settings replaces the entry at its index.
 */
#include "com_ports.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace tessaly {
namespace {

// A /dev/ttyS* node exists for every possible UART; only a known UART type is a real port.
bool isRealUart(const std::string& path) {
  // Non-blocking, so that opening does not wait for a carrier, and without making the port the
  // controlling terminal.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  serial_struct ss{};
  const bool ok = ioctl(fd, TIOCGSERIAL, &ss) == 0 && ss.type != PORT_UNKNOWN;
  close(fd);
  return ok;
}

ComPortTable defaultTable() {
  std::vector<std::string> usb;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/dev", ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0) usb.push_back(e.path().string());
  }
  std::sort(usb.begin(), usb.end());
  ComPortTable t;
  // Counts separately from i: with only /dev/ttyUSB0 present, the table starts /dev/ttyUSB0,
  // /dev/ttyS0, /dev/ttyS1.
  std::size_t next = 0;
  for (std::size_t i = 0; i < t.size(); ++i)
    t[i] = i < usb.size() ? usb[i] : "/dev/ttyS" + std::to_string(next++);
  return t;
}

}  // namespace

ComPortTable comPortTable(const Settings& settings) {
  ComPortTable t = defaultTable();
  for (std::size_t i = 0; i < t.size(); ++i)
    if (!settings.com[i].empty()) t[i] = settings.com[i];
  return t;
}

int comPortCount(const ComPortTable& table, const Settings& settings) {
  int n = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string& path = table[i];
    std::error_code ec;
    if (!fs::exists(path, ec)) continue;
    // A path from the settings only has to exist; the UART test is for ttyS names filled in by
    // default.
    if (settings.com[i].empty() && path.rfind("/dev/ttyS", 0) == 0 && !isRealUart(path)) continue;
    ++n;
  }
  return n;
}

}  // namespace tessaly
