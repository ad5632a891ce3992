/*
 * Reads and saves the files of the batch jobs, with "-" standing for standard input or output.
 * Data files pass from readDataFile through loadDataFile, which reports failures, to
 * imageFromDataFile, which turns them into a radio image; results leave through saveBytes. When an
 * operation fails, the path is examined again to find a reason to show. A caught signal stops
 * reads of standard input and prevents a save from starting, so callers must stop on false.
 */
#include "cli/batch_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/batch_status.h"
#include "cli/interrupt_catcher.h"
#include "messages/file_failure_text.h"
#include "data/file_replace.h"
#include "messages/messages.h"
#include "messages/shown_text.h"

namespace tessaly {
namespace {

// "A.DAT" gives ".", "/A.DAT" gives "/" and "dir/A.DAT" gives "dir". The root needs its own case,
// as cutting at the slash would leave nothing.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Why a file the job was to read is no file it can read.
std::string readReason(const std::string& path) {
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang here instead of giving
  // a reason.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st;
  const bool known = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!known) return "";
  if (S_ISDIR(st.st_mode)) return msg::kIsDirectory;
  if (!S_ISREG(st.st_mode)) return msg::kNotRegularFile;
  return "";
}

// Why a file cannot be made or replaced; the folder is looked at when the file is not there.
std::string writeReason(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return msg::kIsDirectory;
    // Character devices are let through, so that a name such as /dev/null can be written to.
    if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode)) return msg::kNotRegularFile;
    // Without any write bit a file stays protected from root too, as the save treats it.
    if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)
      return msg::kIsWriteProtected;
    return "";
  }
  // Only a missing file leads on to the folder. Other errors, such as a folder in the path that
  // may not be searched, are the reason themselves.
  if (errno != ENOENT) return std::strerror(errno);
  const std::string folder = folderOf(path);
  if (::stat(folder.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
  // Making a file needs both write and search permission on its folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return msg::kFolderWriteProtected;
  return "";
}

// Standard input up to limit + 1 bytes; false when it cannot be read or a signal stopped the read.
bool readStandardInput(std::size_t limit, std::string& bytes) {
  // The extra byte reveals an input that is too long: with a limit of 10, an input of 50 bytes
  // stops at 11, which the caller can tell from one of exactly 10.
  bytes.resize(limit + 1);
  std::size_t got = 0;
  bool ok = true;
  while (got < bytes.size() && !InterruptCatcher::interrupted()) {
    const ssize_t n = ::read(STDIN_FILENO, &bytes[got], bytes.size() - got);
    // A read broken off by some other signal is tried again; after a caught stop signal, -1 falls
    // through to the failure below.
    if (n < 0 && errno == EINTR && !InterruptCatcher::interrupted()) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    got += std::size_t(n);
  }
  bytes.resize(got);
  return ok && !InterruptCatcher::interrupted();
}

}  // namespace

bool isStandardInput(const std::string& path) { return path == "-"; }

std::string shownName(const std::string& path) {
  return isStandardInput(path) ? msg::kStandardInput : path;
}

// Standard input has no path to open, so its descriptor is examined instead. A folder redirected
// into it is the one case given a reason.
std::string cannotReadText(const std::string& path) {
  if (!isStandardInput(path)) return withReason(msg::kCannotOpenFile, readReason(path));
  struct stat st;
  const bool folder = ::fstat(STDIN_FILENO, &st) == 0 && S_ISDIR(st.st_mode);
  return withReason(msg::kCannotOpenFile, folder ? msg::kIsDirectory : "");
}

std::string cannotWriteText(const std::string& path) {
  return withReason(msg::kCannotOpenFile, writeReason(path));
}

// Only looks and creates nothing, so a job can refuse a bad output name early. The save itself may
// still fail later and reports that on its own.
bool checkSavable(const std::string& path) {
  const std::string reason = writeReason(path);
  if (!reason.empty()) reportError(path, withReason(msg::kCannotOpenFile, reason));
  return reason.empty();
}

// A file over the limit is no failure here: true comes back with limit + 1 bytes, and the caller
// must compare the size with its limit.
bool readInputFile(const std::string& path, std::size_t limit, std::string& bytes) {
  if (isStandardInput(path)) {
    if (readStandardInput(limit, bytes)) return true;
    reportError(msg::kStandardInput,
                InterruptCatcher::interrupted() ? msg::kInterrupted : cannotReadText(path));
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reportError(path, withReason(msg::kCannotOpenFile, std::strerror(errno)));
    return false;
  }
  struct stat st;
  // The type is checked on the open descriptor, so it belongs to the very file that is read below,
  // even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    reportError(path, cannotReadText(path));
    return false;
  }
  bool ok = true;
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

void reportNotAnImage(const std::string& path, std::size_t size, std::size_t limit) {
  // Reading stops one byte past the limit, so the full length of a larger input is unknown. With a
  // limit of 2048, a size of 2049 is shown as "longer" and 100 as "100 bytes".
  const std::string length = size > limit ? "longer" : std::to_string(size) + " bytes";
  char text[128];
  std::snprintf(text, sizeof text, msg::kNotAnImage, int(sizeof(RadioImage)), length.c_str());
  reportError(shownName(path), text);
}

bool readDataFile(const std::string& path, TKVEData& data) {
  if (!isStandardInput(path)) return data.read(path);
  std::string bytes;
  // Far more than any data file holds: a longer input is none, and is told so.
  if (readStandardInput(kMaxConfigText, bytes)) return data.readFromText(bytes);
  // No parser ran to set a result, so it is set here; loadDataFile picks its message by this code.
  data.resultCode = kveCannotOpen;
  return false;
}

bool loadDataFile(const std::string& path, TKVEData& data) {
  if (readDataFile(path, data)) return true;
  reportError(shownName(path), data.resultCode == kveCannotOpen ? cannotReadText(path)
                                                                : readFailureText(data.resultCode));
  return false;
}

bool saveBytes(const std::string& path, const std::string& bytes) {
  // Checked before the first byte goes out, so a job already stopped leaves the old file as it
  // was.
  if (InterruptCatcher::interrupted()) {
    reportError(path == "-" ? msg::kStandardOutput : path, msg::kNotSavedInterrupted);
    return false;
  }
  if (path == "-") {
    // fwrite may only fill the buffer; an error such as a full disk can first show at the flush,
    // so both must succeed.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                    std::fflush(stdout) == 0;
    if (!ok) reportError(msg::kStandardOutput, msg::kCannotWriteFile);
    return ok;
  }
  switch (replaceFile(path, bytes)) {
    case FileReplaceResult::ok:
      return true;
    case FileReplaceResult::cannotCreate:
      reportError(path, cannotWriteText(path));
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
  // The copy is made before the image is built, so the caller has the data even when building
  // fails. A null pointer means it is not wanted.
  if (loaded) *loaded = data;
  switch (buildImage(&image, data.commonData, data.systemData)) {
    case ImageResult::ok:
      return true;
    case ImageResult::cloningRxNotSet:
      reportError(shownName(path), msg::kCloningRxNotSet);
      return false;
    case ImageResult::outOfMemory:
      reportError(msg::kOutOfMemory);
      return false;
  }
  return false;
}

bool configurationFromImage(const RadioImage& image, TKVEData& base) {
  // Whatever base held is gone, even if the image is then refused. Parsing fills the common and
  // system data; the other fields keep their reset values.
  base.reset();
  if (parseImage(&image, &base.commonData, &base.systemData) == ImageResult::ok) return true;
  reportError(msg::kConvertNG);
  return false;
}

void reportTextProblems(const std::string& path, const std::vector<TextProblem>& problems) {
  const std::string name = shownName(path);
  for (const TextProblem& p : problems) {
    // A problem without a line number, such as one with the whole text, is shown as "IN.csv: text"
    // instead of "IN.csv:12: text".
    if (p.line > 0) {
      std::fprintf(stderr, "%s:%d: %s\n", shownText(name).c_str(), p.line,
                   shownText(p.text).c_str());
    } else {
      std::fprintf(stderr, "%s: %s\n", shownText(name).c_str(), shownText(p.text).c_str());
    }
  }
}

}  // namespace tessaly
