/*
 * Builds the four-place table of COM device paths from a directory listing and tells which paths
 * are real serial lines. The listing is filtered to USB adapter names, sorted with digit runs
 * compared by value, and topped up with ttyS names. The presence test asks the file system first
 * and, for ttyS names, also the kernel's port type; the count applies that test to each place.
 */
#include "platform/port_table.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// ttyUSB2 before ttyUSB10.
bool nameLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(unsigned(a[i])) && std::isdigit(unsigned(b[j]))) {
      std::size_t ie = i, je = j;
      while (ie < a.size() && std::isdigit(unsigned(a[ie]))) ie++;
      while (je < b.size() && std::isdigit(unsigned(b[je]))) je++;
      const unsigned long na = std::strtoul(a.substr(i, ie - i).c_str(), nullptr, 10);
      const unsigned long nb = std::strtoul(b.substr(j, je - j).c_str(), nullptr, 10);
      if (na != nb) return na < nb;
      // Equal values move both indexes past their digits, so leading zeros make no difference.
      i = ie;
      j = je;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    i++;
    j++;
  }
  // One name is used up here: "ttyUSB" sorts before "ttyUSB0", and equal remainders give false, as
  // std::sort requires.
  return a.size() - i < b.size() - j;
}

std::string baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool portNameLess(const std::string& a, const std::string& b) { return nameLess(a, b); }

PortTable defaultPortTable(const std::string& devDir) {
  std::vector<std::string> usb;
  if (DIR* dir = opendir(devDir.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (startsWith(name, "ttyUSB") || startsWith(name, "ttyACM")) usb.push_back(name);
    }
    closedir(dir);
  }
  std::sort(usb.begin(), usb.end(), nameLess);

  PortTable table;
  std::size_t place = 0;
  for (const auto& name : usb)
    if (place < table.size()) table[place++] = devDir + "/" + name;
  // Counts from ttyS0 whatever place is reached: two adapters leave ttyS0 and ttyS1 for places 2
  // and 3.
  for (int n = 0; place < table.size(); n++) table[place++] = devDir + "/ttyS" + std::to_string(n);
  return table;
}

bool serialPortPresent(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;

  char resolved[PATH_MAX];
  // Links are resolved first, so an alias of a ttyS node gets the UART check too.
  const std::string name = realpath(path.c_str(), resolved) ? baseName(resolved) : baseName(path);
  if (!startsWith(name, "ttyS")) return true;

  // Every ttyS node exists whether or not a UART is fitted; the kernel's
  // port type says which are real (0 is "unknown").
  std::ifstream type{"/sys/class/tty/" + name + "/type"};
  int value = 0;
  return bool(type >> value) && value != 0;
}

int serialPortCount(const PortTable& ports) {
  return int(std::count_if(ports.begin(), ports.end(), serialPortPresent));
}
