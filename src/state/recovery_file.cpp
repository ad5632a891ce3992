#include "state/recovery_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tessaly {
namespace {

constexpr int kMaxSequence = 100;

std::string recordsText(const TKVEData& data) {
  TKVEData records;
  records.commonData = data.commonData;
  records.systemData = data.systemData;
  return records.toText();
}

// 0 on success, else errno; a file left half written is removed, never one that was there.
int writeNewFile(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = 0;
  for (std::size_t done = 0; done < bytes.size() && !error;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += std::size_t(n);
    else if (n < 0 && errno != EINTR)
      error = errno;
  }
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (error) ::unlink(path.c_str());
  return error;
}

}  // namespace

void TSavedRecords::take(const TKVEData& data) { text_ = recordsText(data); }

bool TSavedRecords::changedIn(const TKVEData& data) const { return recordsText(data) != text_; }

std::string recoveryFileName(std::time_t when, int sequence) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &local);
  std::string name = std::string("zq481-recovered-") + stamp;
  if (sequence > 1) name += "-" + std::to_string(sequence);
  return name + ".DAT";
}

std::string userDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
    return std::string(data) + "/zq481";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/zq481";
}

RecoveryResult writeRecoveryFile(const TKVEData& data, const std::vector<std::string>& folders,
                                 std::time_t when) {
  RecoveryResult result;
  const std::string bytes = data.toText();
  int error = ENOENT;
  for (std::size_t f = 0; f < folders.size(); ++f) {
    const std::string& folder = folders[f];
    if (folder.empty()) continue;
    if (f + 1 == folders.size()) {
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
    }
    for (int sequence = 1; sequence <= kMaxSequence; ++sequence) {
      const std::string path = folder + "/" + recoveryFileName(when, sequence);
      error = writeNewFile(path, bytes);
      if (!error) {
        result.path = path;
        return result;
      }
      if (error != EEXIST) break;
    }
  }
  result.error = std::strerror(error);
  return result;
}

}  // namespace tessaly
