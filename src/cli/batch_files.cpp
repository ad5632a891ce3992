#include "batch_files.h"

#include <cstdio>

#include "batch_messages.h"
#include "batch_status.h"
#include "file_replace.h"

namespace tessaly {

const char* readFailureText(int resultCode) {
  switch (resultCode) {
    case kveCannotOpen: return batchtext::kCannotOpen;
    case kveWrongModel: return batchtext::kWrongModel;
    default: return batchtext::kCannotRead;
  }
}

const char* writeFailureText(int resultCode) {
  return resultCode == kveCannotOpen ? batchtext::kCannotOpen : batchtext::kCannotWrite;
}

bool loadDataFile(const std::string& path, TKVEData& data) {
  if (data.read(path)) return true;
  reportError(path, readFailureText(data.resultCode));
  return false;
}

bool saveBytes(const std::string& path, const std::string& bytes) {
  if (path == "-") {
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                    std::fflush(stdout) == 0;
    if (!ok) reportError("standard output", batchtext::kCannotWrite);
    return ok;
  }
  switch (replaceFile(path, bytes)) {
    case FileReplaceResult::ok: return true;
    case FileReplaceResult::cannotCreate: reportError(path, batchtext::kCannotOpen); return false;
    case FileReplaceResult::writeFailed: reportError(path, batchtext::kCannotWrite); return false;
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

bool configurationFromImage(const RadioImage& image, TKVEData& base) {
  base.reset();
  if (parseImage(&image, &base.commonData, &base.systemData) == ImageResult::ok) return true;
  reportError(batchtext::kConvertNg);
  return false;
}

}  // namespace tessaly
