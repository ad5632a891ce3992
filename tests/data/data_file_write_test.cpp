#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "data_fixtures.h"
#include "data/file_replace.h"
#include "data/kve_data.h"

namespace tessaly {
namespace {

using test::ScratchDir;

// Set TESSALY_UPDATE_GOLDEN=1 to rewrite a golden file after a deliberate format change.
void expectGolden(const std::string& name, const std::string& bytes) {
  const char* update = std::getenv("TESSALY_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") test::writeBytes(test::goldenPath(name), bytes);
  const std::string golden = test::readBytes(test::goldenPath(name));
  EXPECT_EQ(test::firstDifference(golden, bytes), "") << name;
}

TEST(DataFileWrite, ResetObjectGivesTheGoldenBytes) {
  ScratchDir dir;
  TKVEData d;
  ASSERT_EQ(d.write(dir.file("RESET.DAT")), 1);
  EXPECT_EQ(d.resultCode, 0);
  EXPECT_EQ(d.fileName, dir.file("RESET.DAT"));
  const std::string bytes = test::readBytes(dir.file("RESET.DAT"));
  expectGolden("reset.dat", bytes);
  EXPECT_EQ(bytes, d.toText());
  EXPECT_EQ(test::splitLines(bytes).size(), 726u);
  EXPECT_EQ(bytes.back(), '\0');
}

TEST(DataFileWrite, FullObjectGivesTheGoldenBytesAndReadsBack) {
  ScratchDir dir;
  TKVEData full = test::fullData();
  full.modified = 1;
  ASSERT_EQ(full.write(dir.file("FULL.DAT")), 1);
  EXPECT_EQ(full.modified, 0);
  expectGolden("full.dat", test::readBytes(dir.file("FULL.DAT")));

  TKVEData back;
  back.modified = 1;
  ASSERT_EQ(back.read(test::goldenPath("full.dat")), 1) << back.resultCode;
  EXPECT_EQ(back.modified, 0);
  EXPECT_EQ(back.fileName, test::goldenPath("full.dat"));
  // A read always turns trunking off.
  TKVEData expected = test::fullData();
  for (ChannelData& c : expected.systemData.channel) c.trunking = 0;
  EXPECT_EQ(test::compareData(expected, back), "");
}

TEST(DataFileWrite, NoNameGivesMinus1WithoutTouchingTheDisk) {
  ScratchDir dir;
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  TKVEData d;
  EXPECT_EQ(d.write(), 0);
  EXPECT_EQ(d.resultCode, kveNoName);
  EXPECT_EQ(d.read(), 0);
  EXPECT_EQ(d.resultCode, kveNoName);
  EXPECT_TRUE(dir.entries().empty());
  ASSERT_EQ(::chdir(cwd), 0);
}

TEST(DataFileWrite, MissingFolderGivesMinus2) {
  ScratchDir dir;
  TKVEData d;
  d.fileName = "KEEP.DAT";
  EXPECT_EQ(d.write(dir.file("missing/A.DAT")), 0);
  EXPECT_EQ(d.resultCode, kveCannotOpen);
  EXPECT_EQ(d.fileName, "KEEP.DAT");
  EXPECT_EQ(d.write(dir.path()), 0);  // a folder is no file
  EXPECT_EQ(d.resultCode, kveCannotOpen);
  EXPECT_TRUE(dir.entries().empty());
}

// Every name the system refuses means the file could not be made (-2), never a failed write.
TEST(DataFileWrite, NamesTheSystemRefusesGiveMinus2) {
  ScratchDir dir;
  test::writeBytes(dir.file("PLAIN.DAT"), "x");
  test::writeBytes(dir.file("LOCKED.DAT"), "x");
  ::chmod(dir.file("LOCKED.DAT").c_str(), 0444);
  ::mkdir(dir.file("closed").c_str(), 0500);
  const struct {
    const char* why;
    std::string name;
    bool asRootToo;
  } cases[] = {
      {"ENAMETOOLONG", dir.file(std::string(296, 'N') + ".DAT"), true},
      {"ENOENT", dir.file("missing/A.DAT"), true},
      {"ENOTDIR", dir.file("PLAIN.DAT/A.DAT"), true},
      {"EISDIR", dir.file("closed"), true},
      {"EACCES", dir.file("closed/A.DAT"), false},
      {"a pseudo file system", "/proc/self/A.DAT", true},
      // Save and Save As too: a protected file is not renamed over (by root neither).
      {"no write permission", dir.file("LOCKED.DAT"), true},
  };
  for (const auto& c : cases) {
    if (!c.asRootToo && ::geteuid() == 0) continue;
    TKVEData d;
    EXPECT_EQ(d.write(c.name), 0) << c.why;
    EXPECT_EQ(d.resultCode, kveCannotOpen) << c.why;
  }
  EXPECT_EQ(dir.entries().size(), 3u);  // no temporary file left behind
  EXPECT_EQ(test::readBytes(dir.file("LOCKED.DAT")), "x");
}

TEST(DataFileWrite, FailedWriteKeepsTheOldFile) {
  ScratchDir dir;
  const std::string target = dir.file("RADIO.DAT");
  const std::string old = test::readBytes(test::goldenPath("reset.dat"));
  test::writeBytes(target, old);

  // The child may only write 1 KiB per file; the write runs into that limit part-way.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    TKVEData full = test::fullData();
    const int ok = full.write(target);
    ::_exit(ok ? 100 : -full.resultCode);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), -kveWriteFailed);
  EXPECT_EQ(test::readBytes(target), old);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"RADIO.DAT"});  // no temporary file left
}

TEST(DataFileWrite, ReplacingKeepsPermissions) {
  ScratchDir dir;
  const std::string target = dir.file("SHARED.DAT");
  test::writeBytes(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  TKVEData d;
  ASSERT_EQ(d.write(target), 1);
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(test::readBytes(target), d.toText());
}

// While the temporary file is written nobody else may open it, whatever the target's mode; the
// finished file has the target's mode, or the creation mask's for a new file.
TEST(DataFileWrite, TheTemporaryFileIsTheUsersAloneUntilItIsComplete) {
  const mode_t mask = ::umask(022);
  const struct {
    const char* what;
    int targetMode;  // -1: no target yet
    mode_t finalMode;
  } cases[] = {
      {"a new file", -1, 0644}, {"a shared file", 0664, 0664}, {"a private file", 0600, 0600}};
  for (const auto& c : cases) {
    ScratchDir dir;
    const std::string target = dir.file("RADIO.DAT");
    if (c.targetMode >= 0) {
      test::writeBytes(target, "old");
      ASSERT_EQ(::chmod(target.c_str(), mode_t(c.targetMode)), 0);
    }
    static std::string folder;
    static mode_t seen;
    folder = dir.path();
    seen = 0;
    setReplacePause([] {
      for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(".RADIO.DAT.", 0) == 0) {
          struct stat st;
          if (::stat(e.path().c_str(), &st) == 0) seen = st.st_mode & 07777;
        }
    });
    TKVEData d;
    EXPECT_EQ(d.write(target), 1) << c.what;
    setReplacePause(nullptr);
    EXPECT_EQ(seen, 0600u) << c.what;
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.finalMode) << c.what;
  }
  ::umask(mask);
}

// A program with no handler of its own is ended by the signal, but only once the temporary file
// is gone and with the old file as it was.
TEST(DataFileWrite, SignalDuringTheWriteEndsTheProgramWithoutATemporaryFile) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    ScratchDir dir;
    const std::string target = dir.file("RADIO.DAT");
    test::writeBytes(target, "old");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      static int raised;
      raised = sig;
      setReplacePause([] { ::kill(::getpid(), raised); });
      TKVEData d;
      d.write(target);
      ::_exit(100);  // the signal should have ended it
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig << " " << status;
    EXPECT_EQ(test::readBytes(target), "old") << sig;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"RADIO.DAT"}) << sig;
  }
}

TEST(DataFileRead, MissingFileOrFolderGivesMinus2) {
  ScratchDir dir;
  TKVEData d;
  d.fileName = "KEEP.DAT";
  EXPECT_EQ(d.read(dir.file("NONE.DAT")), 0);
  EXPECT_EQ(d.resultCode, kveCannotOpen);
  EXPECT_EQ(d.read(dir.path()), 0);
  EXPECT_EQ(d.resultCode, kveCannotOpen);
  EXPECT_EQ(d.fileName, "KEEP.DAT");
}

}  // namespace
}  // namespace tessaly
