#include "data/file_replace.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace tessaly {
namespace {

void (*pauseHook)() = nullptr;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kMaxLinks = 40;  // the kernel's own limit

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".")
         : slash == 0               ? std::string("/")
                                    : path.substr(0, slash);
}

// The kernel's protected-symlinks rule: in a sticky folder anyone may write to, another user may
// plant a link to the victim's files, so only the user's own links and the folder owner's count.
bool mayFollow(const std::string& folder, const struct stat& link) {
  struct stat dir;
  if (::stat(folder.c_str(), &dir) != 0) return false;
  const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
  return !shared || link.st_uid == ::geteuid() || link.st_uid == dir.st_uid;
}

// Follows the links of the last component one by one (the kernel resolves the folders on the
// way, under its own rule). False for a link that must not be followed, or a loop.
bool followLinks(std::string path, std::string& target) {
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = path;
      return true;
    }
    const std::string folder = folderOf(path);
    if (!mayFollow(folder, st)) return false;
    char to[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), to, sizeof to);
    if (n <= 0 || std::size_t(n) >= sizeof to) return false;
    const std::string next(to, std::size_t(n));
    path = next.front() == '/' ? next : folder + "/" + next;
  }
  return false;
}

// A rename ignores the old file's own bits, so they are checked as a write in place would check
// them. Root passes every check; a file with no write bit at all was protected on purpose, so
// it stays protected from root too.
bool mayReplace(const std::string& target, const struct stat& st) {
  return (st.st_mode & 0222) != 0 && ::access(target.c_str(), W_OK) == 0;
}

// A name nobody else is likely to pick; O_EXCL settles the rest.
std::string tempSuffix(unsigned attempt) {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  unsigned long long x = static_cast<unsigned long long>(ts.tv_nsec) ^
                         (static_cast<unsigned long long>(::getpid()) << 32) ^
                         (static_cast<unsigned long long>(attempt) * 0x9E3779B97F4A7C15ull);
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string s;
  for (int i = 0; i < 6; ++i) {
    s.push_back(kChars[x % 36]);
    x /= 36;
  }
  return s;
}

bool writeAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool refusesName(int error) {
  switch (error) {
    case ENAMETOOLONG:
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return true;
    default:
      return false;
  }
}

// The ending signals wait while alive; those that came meanwhile are delivered when it ends.
class HeldSignals {
 public:
  HeldSignals() {
    sigemptyset(&set_);
    for (int s : kEndingSignals) sigaddset(&set_, s);
    pthread_sigmask(SIG_BLOCK, &set_, &previous_);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  bool arrived() const {
    sigset_t pending;
    if (sigpending(&pending) != 0) return false;
    for (int s : kEndingSignals)
      if (sigismember(&pending, s) == 1) return true;
    return false;
  }

 private:
  sigset_t set_;
  sigset_t previous_;
};

// The process's file creation mask, read without changing it (umask() would, for every thread).
mode_t creationMask() {
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char text[4096];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n > 0) {
      text[n] = '\0';
      if (const char* at = std::strstr(text, "\nUmask:"))
        return mode_t(std::strtoul(at + 7, nullptr, 8) & 0777);
    }
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// A device cannot be replaced, only written; no delay from a line without carrier.
FileReplaceResult writeDevice(const std::string& target, const std::string& bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FileReplaceResult::cannotCreate;
  struct stat st;
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return FileReplaceResult::cannotCreate;
  }
  const bool ok = writeAll(fd, bytes);
  return (::close(fd) == 0) && ok ? FileReplaceResult::ok : FileReplaceResult::writeFailed;
}

}  // namespace

void setReplacePause(void (*pause)()) { pauseHook = pause; }

int createFile(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  errno = 0;
  int error = writeAll(fd, bytes) && ::fsync(fd) == 0 ? 0 : (errno != 0 ? errno : EIO);
  if (::close(fd) != 0 && !error) error = errno;
  if (error) ::unlink(path.c_str());
  return error;
}

FileReplaceResult replaceFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) return FileReplaceResult::cannotCreate;
  std::string target;
  if (!followLinks(path, target)) return FileReplaceResult::cannotCreate;

  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISCHR(old.st_mode)) return writeDevice(target, bytes);
  if (exists && (!S_ISREG(old.st_mode) || !mayReplace(target, old)))
    return FileReplaceResult::cannotCreate;

  const std::string dir = folderOf(target);
  const std::size_t slash = target.rfind('/');
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty()) return FileReplaceResult::cannotCreate;
  if (base.size() > 200) base.resize(200);  // leave room for the prefix and suffix in NAME_MAX

  const HeldSignals held;
  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir + "/." + base + "." + tempSuffix(attempt);
    // Only the user may open it while it is written: the target may be kept from others.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return FileReplaceResult::cannotCreate;

  bool ok = writeAll(fd, bytes);
  if (ok && pauseHook) pauseHook();
  // Technicians share files; keep who may read and write them. A folder that keeps no modes
  // (a FAT stick) refuses the change, and the file stays the user's alone.
  if (ok && exists) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {}
    ::fchmod(fd, old.st_mode & 07777);
  } else if (ok) {
    ::fchmod(fd, 0666 & ~creationMask());
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || held.arrived()) {
    ::unlink(temp.c_str());
    return ok ? FileReplaceResult::interrupted : FileReplaceResult::writeFailed;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    // The name itself is refused (too long, say): the file could not be made at all.
    return refusesName(error) ? FileReplaceResult::cannotCreate : FileReplaceResult::writeFailed;
  }

  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return FileReplaceResult::ok;
}

}  // namespace tessaly
