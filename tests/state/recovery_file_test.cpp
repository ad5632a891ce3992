/*
 * Checks how unsaved records are noticed and then written to a recovery file. TSavedRecords
 * decides whether there is anything to keep; writeRecoveryFile goes through a list of folders,
 * picks a free stamped name in the first that works, and returns either a path or an error. The
 * fixture gives each test its own folder, a recognisable record and a fixed time, so expected
 * names can be computed with recoveryFileName.
 */
#include "state/recovery_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Reads in binary so the comparison is byte for byte. A file that can't be opened gives an empty
// string, which then fails the comparison.
std::string readFile(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

class RecoveryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "recovery-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    // A value other than the reset code "000", so reading it back proves that the record came from
    // the file.
    std::strcpy(data_.commonData.pagingIdCode, "321");
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code doesn't throw, so a failed clean-up can't end the test run.
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  TKVEData data_;
  const std::time_t when_ = 1'700'000'000;
};

TEST(SavedRecords, OnlyTheRecordsCount) {
  TKVEData data;
  TSavedRecords saved;
  saved.take(data);
  data.fileName = "OTHER.DAT";
  data.directory = "/elsewhere";
  data.comPort = 3;
  EXPECT_FALSE(saved.changedIn(data)) << "the file's name and header lines are no edit";
  // Channel 99 is the last one, so the comparison has to reach the end of the table.
  data.systemData.channel[99].busyLockout = 1;
  EXPECT_TRUE(saved.changedIn(data));
  data.systemData.channel[99].busyLockout = 0;
  EXPECT_FALSE(saved.changedIn(data)) << "an edit undone is no change";
}

// "zq481-recovered-" 8 digits "T" 6 digits, then suffix.
bool stampedName(const std::string& name, const std::string& suffix) {
  const std::string prefix = "zq481-recovered-";
  // The 15 is 8 digits, the "T" and 6 digits. Checking the total length first keeps the index in
  // the loop and the subtraction in the last line within the name.
  if (name.size() != prefix.size() + 15 + suffix.size() || name.compare(0, prefix.size(), prefix))
    return false;
  for (std::size_t i = 0; i < 15; ++i) {
    const char c = name[prefix.size() + i];
    // Position 8 must be the "T" and the others digits. The cast matters because isdigit is
    // undefined for a negative char.
    if (i == 8 ? c != 'T' : !std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(RecoveryFileName, StampAndSequence) {
  // Only the shape of the stamp is checked, so the test holds in whatever time zone it runs.
  EXPECT_TRUE(stampedName(recoveryFileName(1'700'000'000), ".DAT"))
      << recoveryFileName(1'700'000'000);
  EXPECT_TRUE(stampedName(recoveryFileName(1'700'000'000, 2), "-2.DAT"))
      << recoveryFileName(1'700'000'000, 2);
}

TEST_F(RecoveryFile, WrittenAsADataFileThatReadsBack) {
  const RecoveryResult r = writeRecoveryFile(data_, {dir_.string()}, when_);
  ASSERT_EQ(r.path, (dir_ / recoveryFileName(when_)).string()) << r.error;
  EXPECT_EQ(readFile(r.path), data_.toText());
  TKVEData back;
  ASSERT_EQ(back.read(r.path), 1);
  EXPECT_STREQ(back.commonData.pagingIdCode, "321");
}

TEST_F(RecoveryFile, AnExistingFileIsNeverWrittenOver) {
  // Takes the names with sequence 1 and 2, so the writer has to move on to 3 and leave both
  // contents alone.
  for (int n = 1; n <= 2; ++n) std::ofstream(dir_ / recoveryFileName(when_, n)) << "theirs";
  const RecoveryResult r = writeRecoveryFile(data_, {dir_.string()}, when_);
  EXPECT_EQ(r.path, (dir_ / recoveryFileName(when_, 3)).string()) << r.error;
  for (int n = 1; n <= 2; ++n) EXPECT_EQ(readFile(dir_ / recoveryFileName(when_, n)), "theirs");
}

TEST_F(RecoveryFile, AFolderThatCannotTakeItGivesWayToTheNext) {
  std::ofstream(dir_ / "plain") << "a file, not a folder";
  const fs::path fallback = dir_ / "data" / "zq481";  // made when missing
  struct Case {
    const char* name;
    std::string first;
  };
  const Case cases[] = {
      {"missing folder", (dir_ / "gone").string()},
      {"a file in its place", (dir_ / "plain").string()},
      {"no default folder", ""},
  };
  for (const Case& c : cases) {
    // Removed before each case so that the fallback folder and its parent must be made anew, and
    // so that the name is free and gets no sequence number.
    fs::remove_all(fallback);
    const RecoveryResult r = writeRecoveryFile(data_, {c.first, fallback.string()}, when_);
    EXPECT_EQ(r.path, (fallback / recoveryFileName(when_)).string()) << c.name << ": " << r.error;
  }
}

TEST_F(RecoveryFile, NoFolderAtAllSaysWhy) {
  std::ofstream(dir_ / "plain") << "x";
  // The second folder would lie below a plain file, so it can't be made either, and the list is
  // used up.
  const RecoveryResult r = writeRecoveryFile(
      data_, {(dir_ / "gone").string(), (dir_ / "plain" / "sub").string()}, when_);
  EXPECT_TRUE(r.path.empty());
  EXPECT_FALSE(r.error.empty());
}

TEST(UserDataFolder, FollowsXdgDataHomeElseHome) {
  const char* oldData = std::getenv("XDG_DATA_HOME");
  const std::string keptData = oldData ? oldData : "";
  const std::string keptHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/x/data", 1);
  EXPECT_EQ(userDataFolder(), "/x/data/zq481");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(userDataFolder(), "/home/u/.local/share/zq481");
  unsetenv("HOME");  // the password database's home, never a folder relative to where it runs
  // Either an absolute path or nothing is accepted, because the machine running the test may have
  // no home folder for this user.
  const std::string fromDatabase = userDataFolder();
  EXPECT_TRUE(fromDatabase.empty() || fromDatabase.front() == '/') << fromDatabase;
  if (oldData)
    setenv("XDG_DATA_HOME", keptData.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  setenv("HOME", keptHome.c_str(), 1);
}

}  // namespace
}  // namespace tessaly
