// What a save does when it is stopped, runs out of room, or meets a file it must not replace.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>

#include "batch_fixture.h"
#include "report/print_report.h"

using namespace tessaly;

namespace {

constexpr const char kOld[] = "the old file";

class SaveTest : public BatchTest {
 protected:
  void SetUp() override {
    BatchTest::SetUp();
    saveData("a.dat", sample(2));
    writeFile("a.bin", imageOf(sample(2)));
  }

  // The saves each job makes of out.
  std::vector<std::vector<std::string>> savingJobs(const std::string& out) const {
    return {{"parse", path("a.bin"), "-o", out},
            {"print", path("a.dat"), "-o", out},
            {"image", path("a.dat"), "-o", out}};
  }
};

// The test holds the job's save on a named pipe, sends the signal, and lets the save go on: it
// must drop the new file, keep the old one and end as the signal would have ended it.
TEST_F(SaveTest, SignalDuringASaveKeepsTheOldFile) {
  ASSERT_EQ(mkfifo(path("pause").c_str(), 0600), 0);
  ASSERT_EQ(setenv("ZQ481_TEST_SAVE_PAUSE", path("pause").c_str(), 1), 0);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    for (const std::vector<std::string>& args : savingJobs(path("out.dat"))) {
      SCOPED_TRACE(std::string(strsignal(sig)) + " during " + args[0]);
      writeFile("out.dat", kOld);
      // Held open here, the pipe lets the job in at once and keeps it waiting until closed.
      const int hold = ::open(path("pause").c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(hold, 0);
      BatchProcess job;
      ASSERT_TRUE(job.start(program(), args));
      ASSERT_TRUE(job.waitForError("zq481: save paused\n", 10000)) << job.err;
      job.signal(sig);
      ::close(hold);
      ASSERT_TRUE(job.finish(10000));
      EXPECT_EQ(job.status, 128 + sig);
      EXPECT_EQ(job.err, "zq481: save paused\nzq481: " + path("out.dat") +
                             ": Interrupted; the file was not saved.\n");
      EXPECT_EQ(readFile("out.dat"), kOld);
      EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});
    }
  }
  unsetenv("ZQ481_TEST_SAVE_PAUSE");
}

// With a file-size limit (ulimit -f) the write fails and is told; the signal the limit raises
// does not end the job.
TEST_F(SaveTest, FileSizeLimitIsAWriteFailure) {
  for (const std::vector<std::string>& args : savingJobs(path("out.dat"))) {
    SCOPED_TRACE(args[0]);
    writeFile("out.dat", kOld);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the child starts under the limit; the test's own files are written without it.
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    BatchProcess job;
    const bool started = job.start(program(), args);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    ASSERT_TRUE(started);
    ASSERT_TRUE(job.finish(10000));
    EXPECT_EQ(job.status, 1);
    EXPECT_EQ(job.err, "zq481: " + path("out.dat") + ": Unable to write in file.\n");
    EXPECT_EQ(readFile("out.dat"), kOld);
    EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});
  }
}

// Who runs the save, and the folders it meets: own/ belongs to that user, shared/ is a sticky
// folder anyone may write to, as /tmp is, owned by the test's user.
struct Saver {
  std::string name;
  std::vector<std::string> prefix;  // runs the program as this user
  uid_t uid;
};

struct Place {
  std::string own, shared;
};

struct Refusal {
  const char* what;
  bool needsRoot;  // the set-up gives files to other users
  // Makes the target and says which file must keep its bytes ("" when the save goes through)
  // and which file the report must reach instead.
  std::function<void(const Place&, const Saver&, std::string& target, std::string& kept,
                     std::string& written)>
      setUp;
  bool refusedForRoot;
  bool refusedForUser;
};

constexpr uid_t kAnother = 65533;  // neither the saver nor the shared folder's owner

void make(const std::string& file, mode_t mode, uid_t owner) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0) << file;
  ASSERT_EQ(::write(fd, kOld, sizeof kOld - 1), ssize_t(sizeof kOld - 1));
  ::close(fd);
  ASSERT_EQ(::chmod(file.c_str(), mode), 0);
  if (owner != ::geteuid()) {
    ASSERT_EQ(::chown(file.c_str(), owner, owner), 0);
  }
}

void makeLink(const std::string& to, const std::string& at, uid_t owner) {
  ASSERT_EQ(::symlink(to.c_str(), at.c_str()), 0);
  if (owner != ::geteuid()) {
    ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0);
  }
}

const Refusal kRefusals[] = {
    {"a file without write permission", false,
     [](const Place& p, const Saver& s, std::string& target, std::string& kept, std::string&) {
       make(target = kept = p.own + "/master.dat", 0444, s.uid);
     },
     true, true},
    {"another user's file in the saver's folder", true,
     [](const Place& p, const Saver& s, std::string& target, std::string& kept,
        std::string& written) {
       target = p.own + "/theirs.dat";
       make(target, 0644, s.uid == 0 ? kAnother : 0);
       (s.uid == 0 ? written : kept) = target;
     },
     false, true},
    {"a link another user planted in a sticky folder", true,
     [](const Place& p, const Saver& s, std::string& target, std::string& kept, std::string&) {
       make(kept = p.own + "/victim.dat", 0644, s.uid);
       makeLink(kept, target = p.shared + "/report.txt", kAnother);
     },
     true, true},
    {"the saver's own link in a sticky folder", false,
     [](const Place& p, const Saver& s, std::string& target, std::string&, std::string& written) {
       make(written = p.own + "/mine.dat", 0644, s.uid);
       makeLink(written, target = p.shared + "/mine.txt", s.uid);
     },
     false, false},
    {"the sticky folder owner's link", false,
     [](const Place& p, const Saver& s, std::string& target, std::string&, std::string& written) {
       make(written = p.own + "/given.dat", 0644, s.uid);
       makeLink(written, target = p.shared + "/given.txt", ::geteuid());
     },
     false, false},
    {"a character device", false,
     [](const Place&, const Saver&, std::string& target, std::string&, std::string&) {
       target = "/dev/null";
     },
     false, false},
    {"a named pipe nobody reads", false,
     [](const Place& p, const Saver& s, std::string& target, std::string&, std::string&) {
       target = p.own + "/pipe";
       ASSERT_EQ(mkfifo(target.c_str(), 0666), 0);
       if (s.uid != ::geteuid()) {
         ASSERT_EQ(::chown(target.c_str(), s.uid, s.uid), 0);
       }
     },
     true, true},
};

// Root passes every permission check, so for root a file counts as protected only when no
// write bit is set at all; another user is held to what the system lets them write.
TEST_F(SaveTest, RefusesFilesTheSaverMayNotReplace) {
  const bool root = ::geteuid() == 0;
  std::vector<Saver> savers = {{root ? "root" : "the test's user", {}, ::geteuid()}};
  const char* kSetpriv = "/usr/bin/setpriv";
  if (root && ::access(kSetpriv, X_OK) == 0)
    savers.push_back({"a second user",
                      {kSetpriv, "--reuid=65534", "--regid=65534", "--clear-groups", "--reset-env",
                       "--", program()},
                      65534});
  else
    std::printf("note: no second user here; the rows as another user are left out\n");
  // The second user must reach the program and the data file.
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);

  const std::string expectedReport = [&] {
    TKVEData named = sample(2);
    named.fileName = path("a.dat");
    std::ostringstream out;
    printReport(out, named, true, true, 0, 99);
    return out.str();
  }();

  for (const Saver& saver : savers) {
    for (const Refusal& r : kRefusals) {
      if (r.needsRoot && !root) continue;
      SCOPED_TRACE(saver.name + ", " + r.what);
      const std::string base = path(std::to_string(&r - kRefusals) + "-" + saver.name.substr(0, 4));
      const Place place{base + "-own", base + "-shared"};
      ASSERT_EQ(::mkdir(place.own.c_str(), 0755), 0);
      if (saver.uid != ::geteuid()) {
        ASSERT_EQ(::chown(place.own.c_str(), saver.uid, saver.uid), 0);
      }
      ASSERT_EQ(::mkdir(place.shared.c_str(), 0777), 0);
      ASSERT_EQ(::chmod(place.shared.c_str(), 01777), 0);

      std::string target, kept, written;
      r.setUp(place, saver, target, kept, written);
      const bool refused = saver.uid == 0 ? r.refusedForRoot : r.refusedForUser;

      uid_t ownerBefore = 0;
      struct stat st {};
      if (!written.empty() && ::stat(written.c_str(), &st) == 0) ownerBefore = st.st_uid;

      std::vector<std::string> args = saver.prefix;
      const std::string runner = args.empty() ? program() : args.front();
      if (!args.empty()) args.erase(args.begin());
      args.insert(args.end(), {"print", path("a.dat"), "-o", target});
      const BatchResult result = runProgram(runner, args, 10000);
      if (refused) {
        EXPECT_EQ(result.status, 1);
        // The screen's text, then the reason where one is found.
        const std::string said = "zq481: " + target + ": Unable to open file.";
        EXPECT_EQ(result.err.compare(0, said.size(), said), 0) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
      } else {
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
      }
      if (!kept.empty()) {
        EXPECT_EQ(readFile(kept.substr(folder.size() + 1)), kOld);
      }
      if (!written.empty()) {
        EXPECT_EQ(readFile(written.substr(folder.size() + 1)), expectedReport);
        ASSERT_EQ(::stat(written.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, ownerBefore);
      }
      if (::lstat(target.c_str(), &st) == 0 && target.find("/dev/") != 0) {
        EXPECT_EQ(S_ISLNK(st.st_mode), target.find("-shared/") != std::string::npos);
      }
      EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});
    }
  }
}

}  // namespace
