/*
 * Lists serial ports from the kernel's sysfs tree and the configured COM paths, then finds out who
 * holds each one and whether it opens. surveySerialPorts takes the kernel's ports first, so that
 * COM names can attach to them, and adds the stable names after that. One walk of /proc then
 * serves all ports together, and lock files add further holders. Only a port that is present and
 * has no holder gets a trial open. Devices are compared by canonical path, so a link and the node
 * it leads to count as one. portHolders runs the holder search alone, for a single device.
 */
#include "platform/port_survey.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace tessaly {
namespace {

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// A file that is missing or unreadable gives "", the same as an empty first line.
std::string firstLine(const fs::path& path) {
  std::ifstream in{path};
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// The file a path finally names, or "" when it is not there.
std::string canonical(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::canonical(path, ec);
  return ec ? std::string() : p.string();
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// The error_code forms keep a folder that is absent or vanishes during the walk from throwing; the
// list then holds what was read so far, perhaps nothing.
std::vector<fs::path> entries(const fs::path& dir) {
  std::vector<fs::path> list;
  std::error_code ec;
  for (fs::directory_iterator it{dir, ec}, end; !ec && it != end; it.increment(ec))
    list.push_back(it->path());
  return list;
}

// The USB device a tty hangs below: the nearest folder up the kernel's tree with a vendor id.
bool findUsbAdapter(const std::string& sysRoot, fs::path at, UsbAdapter& usb) {
  // at must lie below sysRoot, and the size check ends the climb on reaching it. From
  // .../1-2/1-2:1.0/ttyUSB0 the first folder with idVendor is 1-2, so the adapter is reported and
  // not the hub above it.
  for (; at.string().size() > sysRoot.size() && startsWith(at.string(), sysRoot);
       at = at.parent_path()) {
    if (!exists((at / "idVendor").string())) continue;
    usb.vendorId = firstLine(at / "idVendor");
    usb.productId = firstLine(at / "idProduct");
    usb.manufacturer = firstLine(at / "manufacturer");
    usb.product = firstLine(at / "product");
    usb.serial = firstLine(at / "serial");
    return true;
  }
  return false;
}

// The driver nearest the tty. Newer kernels put a generic "serial-base" port and controller
// between a UART and its own driver; those say nothing.
std::string driverOf(const std::string& sysRoot, fs::path at) {
  for (; at.string().size() > sysRoot.size() && startsWith(at.string(), sysRoot);
       at = at.parent_path()) {
    std::error_code ec;
    // Only the link's text is needed: one that ends in /drivers/ftdi_sio gives "ftdi_sio". A
    // folder without a driver link sets ec, and the climb goes on.
    const fs::path driver = fs::read_symlink(at / "driver", ec);
    if (!ec && driver.string().find("/serial-base/") == std::string::npos)
      return driver.filename().string();
  }
  return "";
}

void addKernelPorts(const std::string& root, std::vector<SerialPortInfo>& ports) {
  const std::string sysRoot = root + "/sys";
  for (const fs::path& entry : entries(sysRoot + "/class/tty")) {
    const std::string name = entry.filename().string();
    // Consoles and pseudo-terminals have no hardware behind them.
    const std::string device = canonical((entry / "device").string());
    if (device.empty()) continue;
    // Every ttyS node exists whether or not a UART is fitted; type 0 means none.
    if (startsWith(name, "ttyS")) {
      const std::string type = firstLine(entry / "type");
      if (type.empty() || type == "0") continue;
    }
    SerialPortInfo info;
    info.device = "/dev/" + name;
    info.path = root + info.device;
    // Both searches climb by parent folder, so they need the canonical device path; the entry
    // under class/tty has other parents.
    info.driver = driverOf(sysRoot, device);
    info.isUsb = findUsbAdapter(sysRoot, device, info.usb);
    // The kernel can know a tty that has no node in /dev. Marked missing here, it is never opened
    // by settleState.
    if (!exists(info.path)) info.state = PortState::missing;
    ports.push_back(info);
  }
}

// A COMn path of a test tree is looked for under its root first.
std::string hostPath(const std::string& root, const std::string& path) {
  // With root "/tmp/t", "/dev/ttyS0" becomes "/tmp/t/dev/ttyS0" if that exists, and otherwise
  // stays as it is. Relative paths are never moved.
  if (root.empty() || path.empty() || path[0] != '/') return path;
  return exists(root + path) ? root + path : path;
}

void addComPorts(const std::string& root, const PortTable& configured,
                 std::vector<SerialPortInfo>& ports) {
  const PortTable defaults = defaultPortTable(root + "/dev");
  for (int i = 0; i < int(configured.size()); i++) {
    const std::string& set = configured[std::size_t(i)];
    std::string name = set;
    if (name.empty()) {
      name = defaults[std::size_t(i)];
      // The defaults were listed under root/dev and carry the root: "/tmp/t/dev/ttyUSB0" is cut to
      // "/dev/ttyUSB0", the form that device has in the entries.
      if (!root.empty() && startsWith(name, root)) name.erase(0, root.size());
    }
    if (name.empty()) continue;
    const std::string host = hostPath(root, name);
    const std::string target = canonical(host);
    // The second test lets a COM path that is a by-id link join the ttyUSB0 entry. An empty target
    // must not be compared, since every port that is not there has an empty canonical path too.
    auto match = std::find_if(ports.begin(), ports.end(), [&](const SerialPortInfo& p) {
      return p.device == name || (!target.empty() && canonical(p.path) == target);
    });
    if (match != ports.end()) {
      // A device named by COM1 and COM3 keeps one entry, with com {0, 2}.
      match->com.push_back(i);
      continue;
    }
    // The default order fills its places with ttyS0..3 whether they exist or not.
    if (set.empty()) continue;
    SerialPortInfo info;
    info.device = name;
    info.path = host;
    info.com.push_back(i);
    if (target.empty()) info.state = PortState::missing;
    ports.push_back(info);
  }
}

void addStableNames(const std::string& root, std::vector<SerialPortInfo>& ports) {
  std::map<std::string, std::string> byTarget;
  for (const fs::path& entry : entries(root + "/dev/serial/by-id")) {
    const std::string target = canonical(entry.string());
    // emplace keeps the first name found when several links lead to one device.
    if (!target.empty()) byTarget.emplace(target, "/dev/serial/by-id/" + entry.filename().string());
  }
  for (SerialPortInfo& p : ports) {
    // A missing port looks up "", which is never a key because empty targets are left out above.
    const auto found = byTarget.find(canonical(p.path));
    if (found != byTarget.end()) p.byId = found->second;
  }
}

std::string programOf(const std::string& root, int pid) {
  return firstLine(root + "/proc/" + std::to_string(pid) + "/comm");
}

bool numeric(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The pseudo-terminal number of a device path ("/dev/pts/7" gives 7), or -1.
int ptyNumber(const std::string& path) {
  // Searching from the end finds the number below a test root too; 9 is the length of "/dev/pts/".
  // A name that is not all digits, such as "/dev/pts/ptmx", gives -1.
  const auto at = path.rfind("/dev/pts/");
  if (at == std::string::npos) return -1;
  const std::string n = path.substr(at + 9);
  return numeric(n) ? std::atoi(n.c_str()) : -1;
}

// The pseudo-terminals whose master side a process holds, from its open files' details.
std::vector<int> masterSides(const fs::path& process, const std::vector<fs::path>& fds) {
  std::vector<int> numbers;
  for (const fs::path& fd : fds) {
    std::error_code ec;
    if (fs::read_symlink(fd, ec).filename() != "ptmx" || ec) continue;
    std::ifstream info{process / "fdinfo" / fd.filename()};
    // The kernel writes the pair's number after the label "tty-index:", which is 10 characters
    // long; atoi skips the white space between them.
    for (std::string line; std::getline(info, line);)
      if (startsWith(line, "tty-index:")) numbers.push_back(std::atoi(line.c_str() + 10));
  }
  return numbers;
}

// Who has each device open, from the processes' open files (only those this user may see). The
// program at a pseudo-terminal's master side is the far end of that line, not a user of it. A
// transfer asks before every start, so the walk is plain system calls: a few hundred processes
// cost a millisecond or so.
std::map<std::string, std::vector<PortHolder>> openHolders(const std::string& root,
                                                           const std::vector<std::string>& wanted) {
  std::map<std::string, std::vector<PortHolder>> holders;
  // Under a test root the numbers in proc/ do not stand for this process, so none is left out: -1
  // equals no numeric folder name.
  const int self = root.empty() ? int(getpid()) : -1;
  const std::string procRoot = root + "/proc";
  DIR* proc = opendir(procRoot.c_str());
  if (!proc) return holders;
  while (const dirent* p = readdir(proc)) {
    const std::string name = p->d_name;
    if (!numeric(name)) continue;
    const int pid = std::atoi(name.c_str());
    if (pid == self) continue;
    const std::string fdPath = procRoot + "/" + name + "/fd";
    DIR* fds = opendir(fdPath.c_str());
    if (!fds) continue;
    std::vector<int> masters;
    bool mastersKnown = false;
    while (const dirent* f = readdir(fds)) {
      if (f->d_name[0] == '.') continue;
      char link[PATH_MAX];
      const ssize_t n = readlinkat(dirfd(fds), f->d_name, link, sizeof link - 1);
      if (n <= 0) continue;
      // readlinkat writes no terminating zero, so the length must come from n.
      const std::string target(link, std::size_t(n));
      // The link text is compared as it stands, so wanted must hold canonical paths. An empty
      // entry in it does no harm, because n is above 0 here.
      if (std::find(wanted.begin(), wanted.end(), target) == wanted.end()) continue;
      if (const int pty = ptyNumber(target); pty >= 0) {
        // Reading the fdinfo files is the costly part, so it is done once per process and only
        // when that process has a wanted pseudo-terminal open.
        if (!mastersKnown) masters = masterSides(procRoot + "/" + name, entries(fdPath));
        mastersKnown = true;
        if (std::find(masters.begin(), masters.end(), pty) != masters.end()) continue;
      }
      auto& list = holders[target];
      // A process may have the device open on several descriptors but is listed once.
      if (std::none_of(list.begin(), list.end(),
                       [pid](const PortHolder& h) { return h.pid == pid; }))
        list.push_back({pid, programOf(root, pid)});
    }
    closedir(fds);
  }
  closedir(proc);
  return holders;
}

// Terminal programs (minicom, picocom, ...) leave a lock file with their pid; a stale one, whose
// process has ended, does not count.
void addLockHolder(const std::string& root, const SerialPortInfo& port,
                   std::vector<PortHolder>& holders) {
  // The lock goes by the last part of the device name: "/dev/ttyUSB0" is looked up as
  // LCK..ttyUSB0.
  const std::string base = fs::path(port.device).filename().string();
  for (const char* dir : {"/run/lock/", "/var/lock/"}) {
    std::ifstream in{root + dir + "LCK.." + base};
    int pid = 0;
    // An absent file, or one that does not begin with a number, fails this read and is passed
    // over.
    if (!(in >> pid) || pid <= 0) continue;
    if (root.empty() && pid == int(getpid())) continue;
    if (!exists(root + "/proc/" + std::to_string(pid))) continue;
    // The same pid may already be known from its open files, or from the other folder where
    // /var/lock is a link to /run/lock.
    if (std::none_of(holders.begin(), holders.end(),
                     [pid](const PortHolder& h) { return h.pid == pid; }))
      holders.push_back({pid, programOf(root, pid)});
  }
}

// Fills the group fields for a refused port. A lookup that fails returns early and leaves the
// remaining fields at their defaults.
void describePermission(SerialPortInfo& port) {
  struct stat st {};
  if (stat(port.path.c_str(), &st) != 0) return;
  std::vector<char> buffer(16384);
  group g{};
  group* found = nullptr;
  if (getgrgid_r(st.st_gid, &g, buffer.data(), buffer.size(), &found) != 0 || !found) return;
  port.group = found->gr_name;

  // The first getgroups call only counts; max turns its -1 on failure into an empty list.
  std::vector<gid_t> groups(std::size_t(std::max(getgroups(0, nullptr), 0)));
  if (!groups.empty())
    groups.resize(std::size_t(std::max(getgroups(int(groups.size()), groups.data()), 0)));
  // The effective group is tested by itself because getgroups need not include it.
  port.sessionInGroup =
      getegid() == st.st_gid || std::find(groups.begin(), groups.end(), st.st_gid) != groups.end();

  // A second buffer is needed: found->gr_mem still points into the first one and is read below.
  std::vector<char> userBuffer(16384);
  passwd pw{};
  passwd* user = nullptr;
  if (getpwuid_r(getuid(), &pw, userBuffer.data(), userBuffer.size(), &user) != 0 || !user) return;
  // A user's primary group stands in the passwd entry and usually not in the group's member list,
  // so both are looked at.
  bool listed = user->pw_gid == st.st_gid;
  for (char** member = found->gr_mem; member && *member && !listed; member++)
    listed = user->pw_name && std::string(*member) == user->pw_name;
  port.groupListsUser = listed;
}

// Holders decide before any trial open, so a port in use is not touched. brltty anywhere among
// them outweighs the plain busy state.
void settleState(SerialPortInfo& port, std::vector<PortHolder> holders, PortAccess& access) {
  if (port.state == PortState::missing) return;
  if (!holders.empty()) {
    const bool brltty = std::any_of(holders.begin(), holders.end(),
                                    [](const PortHolder& h) { return h.program == "brltty"; });
    port.holders = std::move(holders);
    port.state = brltty ? PortState::brltty : PortState::busy;
    return;
  }
  const int error = access.tryOpen(port.path);
  port.error = error;
  switch (error) {
    case 0:
      port.state = PortState::free;
      break;
    case EBUSY:
    case EWOULDBLOCK:
      port.state = PortState::busy;
      break;
    case EACCES:
    case EPERM:
      port.state = PortState::noPermission;
      describePermission(port);
      break;
    // The device can vanish between the listing and this open.
    case ENOENT:
      port.state = PortState::missing;
      break;
    default:
      port.state = PortState::unavailable;
  }
}

// COM indexes run from 0 to 3, so 99 puts ports without one last. A port with com {1, 3} sorts as
// 1.
int firstCom(const SerialPortInfo& p) {
  return p.com.empty() ? 99 : *std::min_element(p.com.begin(), p.com.end());
}

}  // namespace

int SystemPortAccess::tryOpen(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the line from
  // becoming the controlling terminal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  termios settings{};
  // tcgetattr fails on anything that is not a terminal. The lock taken next goes away with the
  // descriptor, and the error is stored before close can change errno.
  if (tcgetattr(fd, &settings) != 0)
    error = errno;
  else if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    error = errno == EWOULDBLOCK ? EBUSY : errno;
  ::close(fd);
  return error;
}

std::vector<PortHolder> portHolders(const std::string& root, const std::string& device) {
  SerialPortInfo port;
  port.device = device;
  const std::string target = canonical(root + device);
  std::vector<PortHolder> holders;
  // When the device is not there the walk is skipped, but its lock file is still looked for.
  if (!target.empty()) holders = openHolders(root, {target})[target];
  addLockHolder(root, port, holders);
  return holders;
}

std::vector<SerialPortInfo> surveySerialPorts(const std::string& root, const PortTable& configured,
                                              PortAccess& access) {
  std::vector<SerialPortInfo> ports;
  addKernelPorts(root, ports);
  addComPorts(root, configured, ports);
  addStableNames(root, ports);

  // targets[i] belongs to ports[i], so ports must not be reordered or grow until the loop below is
  // done; the sort therefore comes last.
  std::vector<std::string> targets;
  for (const SerialPortInfo& p : ports) targets.push_back(canonical(p.path));
  auto holders = openHolders(root, targets);
  for (std::size_t i = 0; i < ports.size(); i++) {
    std::vector<PortHolder> list =
        targets[i].empty() ? std::vector<PortHolder>{} : holders[targets[i]];
    addLockHolder(root, ports[i], list);
    settleState(ports[i], std::move(list), access);
  }

  std::stable_sort(ports.begin(), ports.end(),
                   [](const SerialPortInfo& a, const SerialPortInfo& b) {
                     // With COM1 on ttyS0 and COM2 on ttyUSB1, the order is ttyS0, ttyUSB1, then
                     // unnamed ports such as ttyUSB0 by name.
                     if (firstCom(a) != firstCom(b)) return firstCom(a) < firstCom(b);
                     return portNameLess(a.device, b.device);
                   });
  return ports;
}

}  // namespace tessaly
