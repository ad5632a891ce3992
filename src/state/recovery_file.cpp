/*
 * Tells whether the records differ from a remembered text, and writes unsaved ones to a new file.
 * Both work on the text form that toText gives. The writer tries the folders in order and stops at
 * the first file created, or returns the last error.
 */
#include "state/recovery_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "data/file_replace.h"
#include "state/program_paths.h"

namespace tessaly {
namespace {

constexpr int kMaxSequence = 100;

// Copies only the two record sets into a fresh object, so a different directory or port does not
// count as a change.
std::string recordsText(const TKVEData& data) {
  TKVEData records;
  records.commonData = data.commonData;
  records.systemData = data.systemData;
  return records.toText();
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
  const std::string home = userHomeFolder();
  return home.empty() ? home : home + "/.local/share/zq481";
}

RecoveryResult writeRecoveryFile(const TKVEData& data, const std::vector<std::string>& folders,
                                 std::time_t when) {
  RecoveryResult result;
  const std::string bytes = data.toText();
  // Stands as the reason when there are no folders or all their names are empty.
  int error = ENOENT;
  for (std::size_t f = 0; f < folders.size(); ++f) {
    const std::string& folder = folders[f];
    if (folder.empty()) continue;
    // Only the last folder is created. A failure here is not reported itself; the error from
    // createFile is.
    if (f + 1 == folders.size()) {
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
    }
    for (int sequence = 1; sequence <= kMaxSequence; ++sequence) {
      const std::string path = folder + "/" + recoveryFileName(when, sequence);
      error = createFile(path, bytes);
      if (!error) {
        result.path = path;
        return result;
      }
      // Only a name already taken is worth another number; with other errors the next folder is
      // tried.
      if (error != EEXIST) break;
    }
  }
  result.error = std::strerror(error);
  return result;
}

}  // namespace tessaly
