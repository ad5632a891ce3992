#include "cli/batch_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cli/batch_status.h"
#include "cli/interrupt_catcher.h"
#include "messages/file_failure_text.h"
#include "data/file_replace.h"
#include "messages/messages.h"

namespace tessaly {

bool readInputFile(const std::string& path, std::size_t limit, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reportError(path, msg::kCannotOpenFile);
    return false;
  }
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bytes.resize(limit + 1);
  std::size_t got = 0;
  while (ok && got < bytes.size()) {
    const ssize_t n = ::read(fd, &bytes[got], bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    got += std::size_t(n);
  }
  ::close(fd);
  bytes.resize(got);
  if (!ok) reportError(path, msg::kCannotReadFile);
  return ok;
}

bool loadDataFile(const std::string& path, TKVEData& data) {
  if (data.read(path)) return true;
  reportError(path, readFailureText(data.resultCode));
  return false;
}

bool saveBytes(const std::string& path, const std::string& bytes) {
  if (InterruptCatcher::interrupted()) {
    reportError(path == "-" ? msg::kStandardOutput : path, msg::kNotSavedInterrupted);
    return false;
  }
  if (path == "-") {
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                    std::fflush(stdout) == 0;
    if (!ok) reportError(msg::kStandardOutput, msg::kCannotWriteFile);
    return ok;
  }
  switch (replaceFile(path, bytes)) {
    case FileReplaceResult::ok:
      return true;
    case FileReplaceResult::cannotCreate:
      reportError(path, msg::kCannotOpenFile);
      return false;
    case FileReplaceResult::writeFailed:
      reportError(path, msg::kCannotWriteFile);
      return false;
    case FileReplaceResult::interrupted:
      reportError(path, msg::kNotSavedInterrupted);
      return false;
  }
  return false;
}

bool saveDataFile(const std::string& path, const TKVEData& data) {
  // What TKVEData::write writes, with the job's own answer to a signal.
  return saveBytes(path, data.toText());
}

bool imageFromDataFile(const std::string& path, RadioImage& image, TKVEData* loaded) {
  TKVEData data;
  if (!loadDataFile(path, data)) return false;
  if (loaded) *loaded = data;
  switch (buildImage(&image, data.commonData, data.systemData)) {
    case ImageResult::ok:
      return true;
    case ImageResult::cloningRxNotSet:
      reportError(path, msg::kCloningRxNotSet);
      return false;
    case ImageResult::outOfMemory:
      reportError(msg::kOutOfMemory);
      return false;
  }
  return false;
}

bool configurationFromImage(const RadioImage& image, TKVEData& base) {
  base.reset();
  if (parseImage(&image, &base.commonData, &base.systemData) == ImageResult::ok) return true;
  reportError(msg::kConvertNG);
  return false;
}

}  // namespace tessaly
