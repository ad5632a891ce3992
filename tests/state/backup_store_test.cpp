/*
 * Checks where radio backups go, how their files are named, and which ones a save removes, using
 * real files under /tmp. The first two tests need no folder: they check the choice of place and
 * the building and parsing of names. The fixture tests call saveBackup with fixed times, then
 * compare the folder's listing or read the saved bytes back. The environment belongs to the whole
 * process, so tests change it through a guard that restores it when its scope ends.
 */
#include "state/backup_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "state/settings_file.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // A null value removes the variable for the guard's lifetime.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    // Copied at once, because the later setenv or unsetenv may invalidate the text getenv points
    // to.
    if (had_) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
  const char* name_;
  // Tells an unset variable from an empty one, so that the destructor removes the former instead
  // of setting it to "".
  bool had_ = false;
  std::string old_;
};

class BackupStore : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/tessaly-backups-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // Only the parent exists at this point; a test that puts files in the folder before the first
    // save must create it.
    folder = std::string(dir) + "/backups";
  }
  // Removing the parent also takes what a test put beside the folder. A link is removed without
  // following it.
  void TearDown() override { fs::remove_all(fs::path(folder).parent_path()); }

  // Directory iteration has no fixed order, so the names are sorted by byte value: digits come
  // before letters, and ".DAT" before ".bin".
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder;
  RadioImage image{};
  TKVEData data;
};

TEST(BackupPlaceSetting, OffAPathOrTheUsersDataFolder) {
  ScopedEnv home{"HOME", "/home/tech"};
  {
    ScopedEnv xdg{"XDG_DATA_HOME", "/var/xdg"};
    EXPECT_EQ(backupPlace("").folder, "/var/xdg/zq481/backups");
    EXPECT_TRUE(backupPlace("").enabled);
    EXPECT_EQ(backupPlace("/srv/keep").folder, "/srv/keep");
    EXPECT_FALSE(backupPlace("OFF").enabled);
    EXPECT_FALSE(backupPlace("off").enabled);
  }
  ScopedEnv relative{"XDG_DATA_HOME", "relative/path"};  // not absolute: ignored
  EXPECT_EQ(backupPlace("").folder, "/home/tech/.local/share/zq481/backups");

  // Keys count in either case, and spaces around the equals sign are not part of the value.
  const Settings s = parseSettings("BACKUP = /srv/keep\nverify=1\nLOG=/tmp/x.log\n");
  EXPECT_EQ(s.backup, "/srv/keep");
  EXPECT_TRUE(s.verify);
  EXPECT_EQ(s.log, "/tmp/x.log");
  EXPECT_FALSE(parseSettings("VERIFY=0\n").verify);
}

TEST(BackupNames, OnlyTheProgramsOwnNamesAreTakenApart) {
  // The number is written only from the second name on: 1 adds nothing, 3 adds "-3".
  EXPECT_EQ(backupBaseName("2026-12-22T093015", "read", 1), "2026-12-22T093015-read");
  EXPECT_EQ(backupBaseName("2026-12-22T093015", "verify", 3), "2026-12-22T093015-verify-3");
  BackupEntry e;
  // The kind contains a hyphen itself, so the parser cannot simply split at the hyphens.
  ASSERT_TRUE(parseBackupFileName("2026-12-22T093015-before-write-12.DAT", e));
  EXPECT_EQ(e.stamp, "2026-12-22T093015");
  EXPECT_EQ(e.kind, "before-write");
  EXPECT_EQ(e.sequence, 12);
  EXPECT_TRUE(e.hasData);
  EXPECT_FALSE(e.hasImage);
  // Near misses: among them are a lower-case extension, an unknown kind, a stamp one digit short,
  // and the numbers 1 and 02, which the program would not write that way.
  for (const char* foreign :
       {"2026-12-22T093015-read.dat", "2026-12-22T093015-read.bin~", "2026-12-22T093015-copy.bin",
        "2026-12-22T09301-read.bin", "2026-12-22T093015-read-1.bin",
        "2026-12-22T093015-read-02.bin", "2026-12-22T093015-readx.bin", "notes.txt",
        "x2026-12-22T093015-read.bin"})
    EXPECT_FALSE(parseBackupFileName(foreign, e)) << foreign;
}

TEST_F(BackupStore, SavesPairsThatSortByTimeAndKeepsTheNewest) {
  ScopedEnv keep{"ZQ481_BACKUP_KEEP", "3"};
  const BackupPlace place{true, folder};
  image.bytes[0x40] = 0x5A;
  // Two in one second, then one a second on.
  const std::time_t t0 = 1800000000;
  // Both saves at t0 want the same base name, so the second must get another. Passing the time in
  // avoids waiting for the clock.
  for (std::time_t t : {t0, t0, t0 + 1}) {
    const BackupResult r = saveBackup(place, backupkind::kRead, image, data, t);
    ASSERT_TRUE(r.saved) << r.error;
  }
  const std::string s0 = backupStamp(t0), s1 = backupStamp(t0 + 1);
  std::ifstream bin(folder + "/" + s0 + "-read.bin", std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(bin), {}};
  ASSERT_EQ(bytes.size(), 2048u);
  EXPECT_EQ(bytes[0x40], 0x5A);

  // Files the program did not name stay, whatever they look like.
  for (const char* foreign : {"notes.txt", "2026-01-01T000000-copy.bin", "0000-read.DAT"})
    std::ofstream(folder + "/" + foreign) << "x";
  // Its name is valid and older than every real backup, so pruning by name alone would pick it
  // first.
  fs::create_directory(folder + "/2000-01-01T000000-read.bin");  // not a file

  // Three pairs exist and three may stay, so each of these two saves pushes out one of the t0
  // pairs. The pair from t0 + 1 and the two new ones remain.
  ASSERT_TRUE(saveBackup(place, backupkind::kVerify, image, data, t0 + 2).saved);
  ASSERT_TRUE(saveBackup(place, backupkind::kBeforeWrite, image, data, t0 + 2).saved);
  const std::string s2 = backupStamp(t0 + 2);
  const std::vector<std::string> expected = {
      "0000-read.DAT",
      "2000-01-01T000000-read.bin",
      "2026-01-01T000000-copy.bin",
      s1 + "-read.DAT",
      s1 + "-read.bin",
      s2 + "-before-write.DAT",
      s2 + "-before-write.bin",
      s2 + "-verify.DAT",
      s2 + "-verify.bin",
      "notes.txt",
  };
  EXPECT_EQ(files(), expected);
  const auto list = listBackups(folder);
  // The two halves of a pair make one entry, the foreign names and the directory make none, and
  // the oldest entry comes first.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].base, s1 + "-read");
  EXPECT_TRUE(list[0].hasImage && list[0].hasData);

  TKVEData back;
  EXPECT_EQ(back.read(folder + "/" + s1 + "-read.DAT"), 1);
}

TEST_F(BackupStore, OffSavesNothingAndAFolderThatCannotBeMadeSaysWhy) {
  EXPECT_FALSE(saveBackup(BackupPlace{false, folder}, backupkind::kRead, image, data, 0).saved);
  // The empty error distinguishes backups switched off from a save that failed.
  EXPECT_EQ(saveBackup(BackupPlace{false, folder}, backupkind::kRead, image, data, 0).error, "");
  EXPECT_FALSE(fs::exists(folder));

  // A regular file in the path stops the creation of a subfolder even for root, which a permission
  // bit would not.
  std::ofstream(folder) << "a file where the folder should be";
  const BackupResult r = saveBackup(BackupPlace{true, folder + "/sub"}, "read", image, data, 0);
  EXPECT_FALSE(r.saved);
  EXPECT_NE(r.error.find(folder + "/sub"), std::string::npos) << r.error;
}

// Jobs against several radios back up at the same moment: each gets a pair of its own, and no
// backup takes the place of another's.
TEST_F(BackupStore, JobsStartedTogetherNeverShareAName) {
  constexpr int kJobs = 6, kRounds = 8;
  const BackupPlace place{true, folder};
  for (int round = 0; round < kRounds; round++) {
    // One time for all jobs of a round makes them compete for the same base name.
    const std::time_t when = 1800000000 + round;
    std::mutex m;
    std::condition_variable cv;
    bool go = false;
    // Sized beforehand, so each thread writes its own element without a lock and nothing is
    // reallocated.
    std::vector<BackupResult> results(kJobs);
    std::vector<std::thread> jobs;
    for (int j = 0; j < kJobs; j++)
      jobs.emplace_back([&, j] {
        RadioImage own{};
        // Memory and data carry the same job's mark, so halves mixed between jobs show up below.
        own.bytes[0x40] = std::uint8_t(j + 1);
        TKVEData d;
        d.directory = "/radio/" + std::to_string(j);
        {
          std::unique_lock<std::mutex> lock(m);
          // The predicate lets a thread that arrives after the notification pass straight through,
          // and sends a spurious wake-up back to waiting.
          cv.wait(lock, [&] { return go; });
        }
        results[std::size_t(j)] = saveBackup(place, backupkind::kRead, own, d, when);
      });
    {
      std::lock_guard<std::mutex> lock(m);
      go = true;
    }
    cv.notify_all();
    // All threads must be joined before the assertions: a failing ASSERT returns at once, and
    // destroying a joinable thread ends the process.
    for (auto& t : jobs) t.join();

    std::set<std::string> names;
    for (int j = 0; j < kJobs; j++) {
      const BackupResult& r = results[std::size_t(j)];
      ASSERT_TRUE(r.saved) << r.error;
      names.insert(r.imagePath);
      std::ifstream bin(r.imagePath, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(bin), {}};
      ASSERT_EQ(bytes.size(), 2048u) << r.imagePath;
      EXPECT_EQ(bytes[0x40], char(j + 1)) << "round " << round << ": " << r.imagePath;
      TKVEData back;
      const std::string dat = r.imagePath.substr(0, r.imagePath.size() - 4) + ".DAT";
      ASSERT_EQ(back.read(dat), 1) << dat;
      EXPECT_EQ(back.directory, "/radio/" + std::to_string(j)) << dat;
    }
    // The set drops duplicates, so six names mean that no two jobs were given the same path.
    EXPECT_EQ(names.size(), std::size_t(kJobs)) << "round " << round;
  }
}

// Pruning takes only whole pairs of regular files it made; a lone half, a link or a folder with
// a backup's name stays, and so does everything the link points to.
TEST_F(BackupStore, PruningRemovesOnlyWholePairs) {
  // With a limit of one, the new pair alone fills the quota.
  ScopedEnv keep{"ZQ481_BACKUP_KEEP", "1"};
  fs::create_directories(folder);
  const std::string outside = fs::path(folder).parent_path() / "precious.bin";
  std::ofstream(outside) << "not a backup";
  // All are older than the whole pair below, so they would be removed first if they counted as
  // backups.
  const std::vector<std::string> stay = {
      "2019-05-05T101010-verify.DAT",        // a lone data file
      "2019-05-05T101011-read-7.bin",        // a lone memory
      "2019-05-05T101012-read.bin",          // a link ...
      "2019-05-05T101012-read.DAT",          // ... beside a regular half
      "2019-05-05T101013-before-write.DAT",  // a folder beside a regular half
      "2019-05-05T101013-before-write.bin"};
  std::ofstream(folder + "/" + stay[0]) << "x";
  std::ofstream(folder + "/" + stay[1]) << "x";
  fs::create_symlink(outside, folder + "/" + stay[2]);
  std::ofstream(folder + "/" + stay[3]) << "x";
  std::ofstream(folder + "/" + stay[4]) << "x";
  fs::create_directory(folder + "/" + stay[5]);
  // One old whole pair, which goes, and the new one, which is kept.
  std::ofstream(folder + "/2019-05-05T101014-read.bin") << "x";
  std::ofstream(folder + "/2019-05-05T101014-read.DAT") << "x";

  const std::time_t now = 1800000000;
  // Saving triggers the pruning: it finds two whole pairs and removes the one from 2019.
  ASSERT_TRUE(saveBackup(BackupPlace{true, folder}, backupkind::kRead, image, data, now).saved);
  std::vector<std::string> expected = stay;
  expected.push_back(backupStamp(now) + "-read.DAT");
  expected.push_back(backupStamp(now) + "-read.bin");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files(), expected);
  // Reading the target shows that it was neither removed nor written through the link.
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a backup");
}

}  // namespace
}  // namespace tessaly
