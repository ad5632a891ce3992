/*
 * Keeps dated copies of a radio's memory in a folder, each as a raw image and a text form that
 * share one base name. Saving builds that name from time, kind and sequence, creates both files
 * and then thins out the folder. Listing goes the other way: it parses file names back into
 * entries and joins the halves by base name. The building and the parsing of names must therefore
 * change together, or new backups drop out of listing and pruning.
 */
#include "state/backup_store.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "data/file_replace.h"
#include "state/program_paths.h"

namespace fs = std::filesystem;

namespace tessaly {
namespace {

constexpr int kKeep = 200;
constexpr int kMaxSequence = 999999;  // the longest suffix parseBackupFileName takes
// A kind passed to saveBackup has to stand here too: files of another kind would be written but
// never listed or pruned.
constexpr const char* kKinds[] = {backupkind::kRead, backupkind::kBeforeWrite, backupkind::kVerify};
constexpr const char kImageExtension[] = ".bin";
constexpr const char kDataExtension[] = ".DAT";

bool allDigits(const std::string& s, std::size_t from, std::size_t count) {
  if (from + count > s.size()) return false;
  for (std::size_t i = from; i < from + count; i++)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// "YYYY-MM-DDTHHMMSS".
bool isStamp(const std::string& s) {
  // Only the shape is tested: 2026-12-22T093015 passes, and so would 2026-99-99T999999.
  return s.size() == 17 && allDigits(s, 0, 4) && s[4] == '-' && allDigits(s, 5, 2) && s[7] == '-' &&
         allDigits(s, 8, 2) && s[10] == 'T' && allDigits(s, 11, 6);
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Stamps have a fixed width, so comparing them as text follows the clock. The sequence is compared
// as a number, which puts 10 after 2; the kind only settles what is left, such as a read and a
// verify in one second.
bool older(const BackupEntry& a, const BackupEntry& b) {
  if (a.stamp != b.stamp) return a.stamp < b.stamp;
  if (a.sequence != b.sequence) return a.sequence < b.sequence;
  return a.kind < b.kind;
}

}  // namespace

BackupPlace backupPlace(const std::string& setting) {
  BackupPlace place;
  std::string lower = setting;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (lower == "off") {
    place.enabled = false;
    return place;
  }
  if (!setting.empty()) {
    place.folder = setting;
    return place;
  }
  const char* data = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over, as if it were unset.
  if (data && *data == '/') {
    place.folder = std::string(data) + "/zq481/backups";
    return place;
  }
  const std::string home = userHomeFolder();
  place.folder = (home.empty() ? std::string(".") : home) + "/.local/share/zq481/backups";
  return place;
}

int backupKeepCount() {
  const char* text = std::getenv("ZQ481_BACKUP_KEEP");
  if (!text || !*text) return kKeep;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // The whole text must be a number in range: "50" gives 50, while "50x", "0" and a value too
  // large for long all fall back to 200.
  return *end == '\0' && n >= 1 && n <= 1000000 ? int(n) : kKeep;
}

std::string backupStamp(std::time_t when) {
  std::tm t{};
  localtime_r(&when, &t);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H%M%S", &t);
  return text;
}

std::string backupBaseName(const std::string& stamp, const std::string& kind, int sequence) {
  std::string base = stamp + "-" + kind;
  if (sequence > 1) base += "-" + std::to_string(sequence);
  return base;
}

// Takes a name such as 2026-12-22T093015-before-write-3.DAT apart from both ends: the extension
// goes first, then the 17-character stamp and its dash, then the kind, and the tail "-3" gives
// sequence 3. On false, entry is left as it was.
bool parseBackupFileName(const std::string& fileName, BackupEntry& entry) {
  std::string base;
  bool image = false;
  if (endsWith(fileName, kImageExtension)) {
    base = fileName.substr(0, fileName.size() - 4);
    image = true;
  } else if (endsWith(fileName, kDataExtension)) {
    base = fileName.substr(0, fileName.size() - 4);
  } else {
    return false;
  }
  if (base.size() < 19 || !isStamp(base.substr(0, 17)) || base[17] != '-') return false;
  const std::string rest = base.substr(18);
  for (const char* kind : kKinds) {
    const std::string k = kind;
    if (rest.compare(0, k.size(), k) != 0) continue;
    int sequence = 1;
    if (rest.size() > k.size()) {
      const std::string tail = rest.substr(k.size());
      // "-2" and on; "-1" and leading zeros are never made.
      if (tail.size() < 2 || tail.size() > 7 || tail[0] != '-' || tail[1] == '0' ||
          !allDigits(tail, 1, tail.size() - 1))
        continue;
      // At most six digits get here, so atoi cannot overflow.
      sequence = std::atoi(tail.c_str() + 1);
      if (sequence < 2) continue;
    }
    entry = BackupEntry{};
    entry.stamp = base.substr(0, 17);
    entry.sequence = sequence;
    entry.kind = k;
    entry.base = base;
    entry.hasImage = image;
    entry.hasData = !image;
    return true;
  }
  return false;
}

std::vector<BackupEntry> listBackups(const std::string& folder) {
  std::map<std::string, BackupEntry> byBase;
  std::error_code ec;
  // An error while opening or advancing ends the loop without throwing; entries found up to then
  // are still returned.
  for (fs::directory_iterator it{folder, ec}, end; !ec && it != end; it.increment(ec)) {
    // A link is not the program's, whatever it points to.
    std::error_code typeError;
    if (!fs::is_regular_file(it->symlink_status(typeError))) continue;
    BackupEntry e;
    if (!parseBackupFileName(it->path().filename().string(), e)) continue;
    // The second half of a pair finds its base already in the map and only adds its flag.
    auto [at, fresh] = byBase.emplace(e.base, e);
    if (!fresh) {
      at->second.hasImage = at->second.hasImage || e.hasImage;
      at->second.hasData = at->second.hasData || e.hasData;
    }
  }
  std::vector<BackupEntry> list;
  for (auto& [base, e] : byBase) list.push_back(e);
  // The map's text order is not enough: it puts "-read-10" before "-read-2".
  std::sort(list.begin(), list.end(), older);
  return list;
}

void pruneBackups(const std::string& folder, int keep) {
  // A lone half may be all that is left of a radio; only pairs the program made whole count.
  std::vector<BackupEntry> pairs;
  for (const BackupEntry& e : listBackups(folder))
    if (e.hasImage && e.hasData) pairs.push_back(e);
  // A keep below 1 deletes nothing, rather than everything.
  if (keep < 1 || int(pairs.size()) <= keep) return;
  // The pairs are still oldest first, so the surplus is at the front: 203 pairs with keep 200 lose
  // indexes 0 to 2.
  const std::size_t drop = pairs.size() - std::size_t(keep);
  for (std::size_t i = 0; i < drop; i++) {
    std::error_code ec;
    fs::remove(fs::path(folder) / (pairs[i].base + kImageExtension), ec);
    fs::remove(fs::path(folder) / (pairs[i].base + kDataExtension), ec);
  }
}

BackupResult saveBackup(const BackupPlace& place, const std::string& kind, const RadioImage& image,
                        const TKVEData& data, std::time_t when) {
  BackupResult result;
  if (!place.enabled) return result;
  std::error_code ec;
  fs::create_directories(place.folder, ec);
  if (ec) {
    result.error = place.folder + ": " + ec.message();
    return result;
  }

  // Each name is claimed by making the file (O_EXCL), never by looking first: another job may
  // pick the same second, and a backup never replaces a file.
  const std::string stamp = backupStamp(when);
  // The length is passed along, so zero bytes in the image do not cut the string short.
  const std::string bytes(reinterpret_cast<const char*>(image.bytes), sizeof image.bytes);
  const std::string text = data.toText();
  fs::path imagePath, dataPath;
  for (int sequence = 1;; sequence++) {
    if (sequence > kMaxSequence) {
      result.error = place.folder + ": no free backup name";
      return result;
    }
    const std::string base = backupBaseName(stamp, kind, sequence);
    imagePath = fs::path(place.folder) / (base + kImageExtension);
    dataPath = fs::path(place.folder) / (base + kDataExtension);
    int error = createFile(imagePath.string(), bytes);
    // The name is taken, so the next sequence is tried: a second read within one second ends up as
    // "-read-2".
    if (error == EEXIST) continue;
    if (error) {
      result.error = imagePath.string() + ": cannot be written";
      return result;
    }
    error = createFile(dataPath.string(), text);
    if (error == 0) break;
    // The image was made by this very pass, so it may go; left behind, it would be a lone half
    // that pruning never removes.
    fs::remove(imagePath, ec);
    if (error == EEXIST) continue;
    result.error = dataPath.string() + ": cannot be written";
    return result;
  }
  result.saved = true;
  result.imagePath = imagePath.string();
  // Pruning comes only after both halves exist, and its failures do not alter the result.
  pruneBackups(place.folder, backupKeepCount());
  return result;
}

}  // namespace tessaly
