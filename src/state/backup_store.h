#pragma once
// The backup folder: every radio memory read whole is kept there as its raw 2048 bytes (.bin)
// and its data file (.DAT), named by the time of the read and what it was, so that what a radio
// held is never lost with the radio. Only the newest pairs are kept; files the program did not
// name are never touched. Nothing is shown here: results carry the reason.
#include <ctime>
#include <string>
#include <vector>

#include "data/kve_data.h"
#include "image/radio_image.h"

namespace tessaly {

// What the read was for: part of the file names.
namespace backupkind {
constexpr const char kRead[] = "read";                 // Read from Radio, zq481 read
constexpr const char kBeforeWrite[] = "before-write";  // zq481 write --backup
constexpr const char kVerify[] = "verify";             // the read-back after a write
}  // namespace backupkind

struct BackupPlace {
  bool enabled = true;
  std::string folder;
};

// From the BACKUP= setting: "off" (any case) disables backups, a path names the folder, an empty
// value gives $XDG_DATA_HOME/zq481/backups (~/.local/share/zq481/backups).
BackupPlace backupPlace(const std::string& setting);

// The pairs kept: 200, or ZQ481_BACKUP_KEEP (1 and more) for tests.
int backupKeepCount();

struct BackupEntry {
  std::string stamp;  // "2026-12-22T093015", local time
  int sequence = 1;   // 2, 3 ... for further reads within the same second
  std::string kind;
  std::string base;  // the file name without ".bin" / ".DAT"
  bool hasImage = false;
  bool hasData = false;
};

// "2026-12-22T093015-read", or "...-read-2" for the second of that second.
std::string backupBaseName(const std::string& stamp, const std::string& kind, int sequence);
std::string backupStamp(std::time_t when);
// Takes apart a file name the program made; false for any other name.
bool parseBackupFileName(const std::string& fileName, BackupEntry& entry);

// The pairs in folder, oldest first, lone halves included; links and anything but regular files
// are left out. An unreadable or missing folder gives none.
std::vector<BackupEntry> listBackups(const std::string& folder);
// Deletes the oldest whole pairs beyond keep: both halves regular files with names
// parseBackupFileName accepts. Lone halves neither count nor go.
void pruneBackups(const std::string& folder, int keep);

struct BackupResult {
  bool saved = false;
  std::string imagePath;  // the .bin, when saved
  std::string error;      // why not, when it failed ("" when backups are off)
};

// Saves image and data (the configuration made of it) under the time when, then prunes. Each
// file is made new under a name no file holds; a disabled place saves nothing and is no failure.
BackupResult saveBackup(const BackupPlace& place, const std::string& kind, const RadioImage& image,
                        const TKVEData& data, std::time_t when);

}  // namespace tessaly
