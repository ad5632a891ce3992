#include "cli/batch_files.h"

#include <cstdio>

#include "cli/batch_status.h"
#include "state/file_failure_text.h"
#include "data/file_replace.h"
#include "state/messages.h"

namespace tessaly {

bool loadDataFile(const std::string& path, TKVEData& data) {
  if (data.read(path)) return true;
  reportError(path, readFailureText(data.resultCode));
  return false;
}

bool saveBytes(const std::string& path, const std::string& bytes) {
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
  }
  return false;
}

bool saveDataFile(const std::string& path, const TKVEData& data) {
  if (path == "-") return saveBytes(path, data.toText());
  TKVEData copy = data;
  if (copy.write(path)) return true;
  reportError(path, writeFailureText(copy.resultCode));
  return false;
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
