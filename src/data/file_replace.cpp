#include "data/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace tessaly {
namespace {

std::string resolveLink(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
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

}  // namespace

FileReplaceResult replaceFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) return FileReplaceResult::cannotCreate;
  const std::string target = resolveLink(path);

  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return FileReplaceResult::cannotCreate;

  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string(".")
                          : slash == 0               ? std::string("/")
                                                     : target.substr(0, slash);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty()) return FileReplaceResult::cannotCreate;
  if (base.size() > 200) base.resize(200);  // leave room for the prefix and suffix in NAME_MAX

  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir + "/." + base + "." + tempSuffix(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return FileReplaceResult::cannotCreate;

  if (exists) {
    // Technicians share files; keep who may read and write them.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {}
    ::fchmod(fd, old.st_mode & 07777);
  }

  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    return FileReplaceResult::writeFailed;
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
