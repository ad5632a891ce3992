// write and read against the radio simulator on a pty.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "batch_fixture.h"
#include "radio_process/radio_process.h"

using namespace tessaly;

namespace {

class TransferTest : public BatchTest {
 protected:
  void TearDown() override {
    radio.stop();
    BatchTest::TearDown();
  }

  // The radio holds memory (2048 bytes) and answers on the pty that the settings file names
  // as COM2; the defaults file selects COM2, so no job here needs --port.
  void startRadio(const std::string& memory, std::vector<std::string> args = {}) {
    writeFile("radio.bin", memory);
    args.insert(args.end(), {"--image", path("radio.bin"), "--log", path("radio.log")});
    ASSERT_TRUE(radio.start(args));
    writeFile("zq481.INI", "COM2=" + radio.devicePath() + "\nBACKUP=" +
                               (backupSetting.empty() ? path("backups") : backupSetting) + "\n");
    TKVEData defaults;
    defaults.comPort = 1;
    defaults.directory = "/srv/radios";
    saveData("zq481.DEF", defaults);
  }

  bool lineSettings(termios& settings) const {
    const int line = ::open(radio.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    const bool got = line >= 0 && tcgetattr(line, &settings) == 0;
    if (line >= 0) ::close(line);
    return got;
  }

  // What Read from Radio makes of memory.
  static std::string dataFileOf(const std::string& memory) {
    TKVEData data;
    data.directory = "/srv/radios";
    data.comPort = 1;
    RadioImage image;
    std::memcpy(image.bytes, memory.data(), sizeof image.bytes);
    EXPECT_EQ(parseImage(&image, &data.commonData, &data.systemData), ImageResult::ok);
    return data.toText();
  }

  // The radio's own bytes below 0x30 differ from any built image's.
  static std::string radioMemory(int seed) {
    std::string memory = imageOf(sample(seed));
    for (int i = 0; i < 0x30; i++) memory[std::size_t(i)] = char(0xA0 + i);
    return memory;
  }

  // The backup files, oldest first (the names sort by time).
  std::vector<std::string> backups() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path("backups"), ec))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Standard error without the "Backup: ..." notes.
  static std::string withoutBackupNotes(const std::string& err) {
    std::istringstream in{err};
    std::string out;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("Backup: ", 0) != 0) out += line + "\n";
    return out;
  }

  TRadioProcess radio{ZQ481_RADIO};
  std::string backupSetting;  // empty: the "backups" folder of the test
};

}  // namespace

TEST_F(TransferTest, ReadSavesWhatTheRadioHolds) {
  const std::string memory = radioMemory(4);
  startRadio(memory);
  const BatchResult r = run({"read", path("out.dat")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile("out.dat"), dataFileOf(memory));
  // Not a terminal: one line per phase; the backup is named.
  const std::vector<std::string> saved = backups();
  ASSERT_EQ(saved.size(), 2u);
  const std::string base = saved[0].substr(0, saved[0].size() - 4);
  EXPECT_EQ(saved[0], base + ".DAT");
  EXPECT_EQ(saved[1], base + ".bin");
  EXPECT_EQ(base.substr(17), "-read");
  EXPECT_EQ(r.err, "Reading out data.\nBackup: " + path("backups/" + base + ".bin") +
                       "\nCompleted reading out.\n");
  EXPECT_EQ(readFile("backups/" + base + ".bin"), memory);
  EXPECT_EQ(readFile("backups/" + base + ".DAT"), dataFileOf(memory));
}

TEST_F(TransferTest, WriteWithBackupKeepsTheOldConfiguration) {
  const std::string old = radioMemory(5);
  startRadio(old);
  const TKVEData next = sample(7);
  saveData("next.dat", next);

  const BatchResult r =
      run({"write", path("next.dat"), "--port", radio.devicePath(), "--backup", path("old.dat")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(withoutBackupNotes(r.err),
            "Reading out data.\nCompleted reading out.\nWriting in data.\nCompleted writing in.\n");
  EXPECT_EQ(readFile("old.dat"), dataFileOf(old));
  const std::vector<std::string> saved = backups();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].substr(17), "-before-write.bin");
  EXPECT_EQ(readFile("backups/" + saved[1]), old);
  const std::string now = readFile("radio.bin");
  ASSERT_EQ(now.size(), 2048u);
  EXPECT_EQ(now.substr(0, 0x30), old.substr(0, 0x30));  // never written
  EXPECT_EQ(now.substr(0x30), imageOf(next).substr(0x30));
}

// A --backup that cannot be saved is refused before the radio is touched, not after reading it.
TEST_F(TransferTest, WriteRefusesABackupItCannotSaveBeforeTheHandshake) {
  const std::string old = radioMemory(5);
  startRadio(old);
  saveData("next.dat", sample(7));
  writeFile("locked.dat", "keep me");
  ASSERT_EQ(::chmod(path("locked.dat").c_str(), 0444), 0);
  ASSERT_EQ(::mkdir(path("folder.dat").c_str(), 0755), 0);
  const struct {
    std::string backup;
    std::string reason;
  } cases[] = {
      {path("none/old.dat"), "No such file or directory"},
      {path("next.dat/old.dat"), "Not a directory"},
      {path("folder.dat"), "is a directory"},
      {path("locked.dat"), "is write-protected"},
  };
  for (const auto& c : cases) {
    const BatchResult r = run({"write", path("next.dat"), "--backup", c.backup});
    EXPECT_EQ(r.status, 1) << c.backup;
    EXPECT_EQ(r.err, "zq481: " + c.backup + ": Unable to open file. (" + c.reason + ")\n");
  }
  EXPECT_EQ(readFile("radio.log").find("handshake"), std::string::npos) << readFile("radio.log");
  EXPECT_EQ(readFile("radio.bin"), old);
  EXPECT_EQ(readFile("locked.dat"), "keep me");
}

TEST_F(TransferTest, WriteAndVerifyTakeTheDataFileFromStandardInput) {
  startRadio(radioMemory(5));
  const TKVEData next = sample(7);
  const BatchResult w = run({"write", "-", "--port", radio.devicePath()}, next.toText());
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(readFile("radio.bin").substr(0x30), imageOf(next).substr(0x30));
  const BatchResult v = run({"verify", "-", "--port", radio.devicePath()}, next.toText());
  EXPECT_EQ(v.status, 0) << v.err;
}

TEST_F(TransferTest, FailedTransfersSayWhyAndLeaveNoFile) {
  struct Case {
    std::vector<std::string> radioArgs;
    std::vector<std::string> job;
    const char* message;
  };
  saveData("next.dat", sample(1));
  const std::vector<std::string> read = {"read", path("out.dat")};
  const std::vector<std::string> write = {"write", path("next.dat")};
  const std::vector<std::string> backUpAndWrite = {"write", path("next.dat"), "--backup",
                                                   path("old.dat")};
  const Case cases[] = {
      {{"--no-handshake"},
       read,
       "There is problem with the communication port. Unable to transfer data."},
      {{"--fault", "silent:0x0200:3"}, read, "Failed to read out. Try again."},
      // Stray bytes shift the last answer; only the quiet check after it can tell.
      {{"--fault", "stray:0x07F0:1:2"}, read, "Failed to read out. Try again."},
      {{"--fault", "nak:0x0400:3"}, write, "Failed to write in. Try again."},
      // A backup that fails stops the job before the radio is touched.
      {{"--fault", "nak:0x0400:3"}, backUpAndWrite, "Failed to read out. Try again."},
  };
  for (const Case& c : cases) {
    radio.stop();
    const std::string memory = radioMemory(2);
    startRadio(memory, c.radioArgs);
    const BatchResult r = run(c.job);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(exists("out.dat"));
    EXPECT_FALSE(exists("old.dat"));
    if (c.job != write) {
      EXPECT_EQ(readFile("radio.bin"), memory);
    }
  }
}

// The port's own failures follow the port message with the driver's reason; a radio that does
// not answer gets the message alone.
TEST_F(TransferTest, PortProblemsSayTheDriversReason) {
  startRadio(radioMemory(2), {"--no-handshake"});
  const std::string problem =
      "There is problem with the communication port. Unable to transfer data.";
  struct Case {
    std::string port;
    std::string line;  // after "zq481: <port>: "
  } cases[] = {
      {"/nonexistent/ttyUSB9", problem + " The port's device does not exist."},
      {"/dev/null", problem + " The device is not a serial line."},
      {radio.devicePath(), problem},
  };
  for (const Case& c : cases) {
    const BatchResult r = run({"read", path("out.dat"), "--port", c.port});
    EXPECT_EQ(r.status, 1) << c.port;
    EXPECT_EQ(r.err, "zq481: " + c.port + ": " + c.line + "\n") << c.port;
  }
  EXPECT_FALSE(exists("out.dat"));
}

// A line another program has open (a terminal program, a modem manager, a reader left behind)
// is refused before the handshake, with the holder named; the radio hears nothing.
TEST_F(TransferTest, ALineAnotherProgramHasOpenIsRefusedNamingIt) {
  startRadio(radioMemory(2));
  const std::string device = radio.devicePath();
  const int line = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(line, 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, line, 0);
  char sleep[] = "sleep", sixty[] = "60";
  char* argv[] = {sleep, sixty, nullptr};
  pid_t reader = -1;
  ASSERT_EQ(posix_spawnp(&reader, "sleep", &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(line);
  const std::string refusal = "zq481: COM2 (" + device + ") is in use by sleep (pid " +
                              std::to_string(reader) + "); close it and try again.\n";
  saveData("next.dat", sample(4));
  for (const std::vector<std::string>& job :
       {std::vector<std::string>{"read", path("out.dat")}, {"write", path("next.dat")}}) {
    const BatchResult r = run(job);
    EXPECT_EQ(r.status, 1) << job[0];
    EXPECT_EQ(r.err, refusal) << job[0];
  }
  ::kill(reader, SIGTERM);
  ::waitpid(reader, nullptr, 0);
  EXPECT_EQ(readFile("radio.log").find(" rx "), std::string::npos) << readFile("radio.log");
  EXPECT_FALSE(exists("out.dat"));
  EXPECT_EQ(readFile("radio.bin"), radioMemory(2));
  const BatchResult after = run({"read", path("out.dat")});
  EXPECT_EQ(after.status, 0) << after.err;
}

// Ctrl-C, SIGTERM and SIGHUP (the terminal closed) stop a transfer while it waits for the radio:
// the job says what the radio now holds, ends as the signal would have ended it, puts the line's
// settings back and leaves the file it was to make as it was.
TEST_F(TransferTest, SignalsStopATransferAndPutTheLineBack) {
  // The silent radio holds the job for seconds, long enough for the signal to come meanwhile.
  useRealClock();
  saveData("next.dat", sample(1));
  const std::vector<std::string> read = {"read", path("out.dat")};
  const std::vector<std::string> write = {"write", path("next.dat")};
  struct Case {
    int sig;
    std::vector<std::string> job;
    // Holds the job at a block a few blocks into the transfer (the real clock's blocks before it
    // cost 20 ms each).
    const char* fault;
    const char* held;  // what the radio logs once it is held
    const char* message;
  };
  const char* kRead = "Interrupted.";
  const char* kWrite = "Interrupted; the radio holds a partly written configuration.";
  const Case cases[] = {
      {SIGINT, read, "silent:0x0020:2", "read 0020: fault silent", kRead},
      {SIGTERM, read, "silent:0x0020:2", "read 0020: fault silent", kRead},
      {SIGHUP, read, "silent:0x0020:2", "read 0020: fault silent", kRead},
      {SIGINT, write, "silent:0x0050:2", "write 0050: fault silent", kWrite},
      {SIGTERM, write, "silent:0x0050:2", "write 0050: fault silent", kWrite},
      {SIGHUP, write, "silent:0x0050:2", "write 0050: fault silent", kWrite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.sig)) + " during " + c.job[0]);
    radio.stop();
    std::filesystem::remove(path("radio.log"));
    const std::string memory = radioMemory(3);
    startRadio(memory, {"--fault", c.fault});
    writeFile("out.dat", "the old file");
    // The line keeps its settings while the radio holds its far end; the test looks at them
    // with the line closed, since the job refuses a line another program has open.
    termios before{}, after{};
    ASSERT_TRUE(lineSettings(before));

    BatchProcess job;
    ASSERT_TRUE(job.start(program(), c.job));
    ASSERT_TRUE(waitForText("radio.log", c.held, 10000)) << job.err;
    job.signal(c.sig);
    ASSERT_TRUE(job.finish(10000));
    EXPECT_EQ(job.status, 128 + c.sig);
    EXPECT_NE(job.err.find("zq481: " + std::string(c.message) + "\n"), std::string::npos)
        << job.err;

    ASSERT_TRUE(lineSettings(after));
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(cfgetispeed(&after), cfgetispeed(&before));
    EXPECT_EQ(readFile("out.dat"), "the old file");
    EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});
    if (c.job == read) {
      EXPECT_EQ(readFile("radio.bin"), memory);
    }
  }
  // The port was given back: the next job opens it (and outlasts what is left of the fault).
  useQuickClock();
  const BatchResult again = run({"write", path("next.dat")});
  EXPECT_EQ(again.status, 0) << again.err;
}

// A signal while write --backup saves what the radio held: the backup file stays as it was and
// the radio is not written.
TEST_F(TransferTest, SignalWhileTheBackupIsSavedLeavesTheRadioAlone) {
  backupSetting = "off";  // the --backup file is the job's only save
  const std::string memory = radioMemory(5);
  startRadio(memory);
  saveData("next.dat", sample(7));
  writeFile("old.dat", "the old file");
  ASSERT_EQ(mkfifo(path("pause").c_str(), 0600), 0);
  const int hold = ::open(path("pause").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(hold, 0);
  ASSERT_EQ(setenv("ZQ481_TEST_SAVE_PAUSE", path("pause").c_str(), 1), 0);
  BatchProcess job;
  const bool started =
      job.start(program(), {"write", path("next.dat"), "--backup", path("old.dat")});
  unsetenv("ZQ481_TEST_SAVE_PAUSE");
  ASSERT_TRUE(started);
  ASSERT_TRUE(job.waitForError("zq481: save paused\n", 10000)) << job.err;
  job.signal(SIGTERM);
  ::close(hold);
  ASSERT_TRUE(job.finish(10000));
  EXPECT_EQ(job.status, 143);
  EXPECT_EQ(job.err, "Reading out data.\nzq481: save paused\nzq481: " + path("old.dat") +
                         ": Interrupted; the file was not saved.\n");
  EXPECT_EQ(readFile("old.dat"), "the old file");
  EXPECT_EQ(readFile("radio.bin"), memory);
  EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});
}

TEST_F(TransferTest, VerifyReadsTheRadioBackAndKeepsWhatItHolds) {
  startRadio(radioMemory(3));
  const TKVEData next = sample(8);
  saveData("next.dat", next);
  const BatchResult r = run({"write", path("next.dat"), "--verify"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(withoutBackupNotes(r.err),
            "Writing in data.\nCompleted writing in.\nReading back to verify.\n"
            "Verified: the radio holds what was written.\n");
  const std::vector<std::string> saved = backups();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].substr(17), "-verify.bin");
  EXPECT_EQ(readFile("backups/" + saved[1]), readFile("radio.bin"));
}

// The radio takes a block but stores it damaged; the read-back names the first bad block and
// how many are bad, and leaves the radio as it is.
TEST_F(TransferTest, VerifyThatFindsDamagedBlocksFails) {
  startRadio(radioMemory(3), {"--fault", "corrupt:0x0300", "--fault", "corrupt:0x0120", "--fault",
                              "corrupt:0x07F0"});
  saveData("next.dat", sample(8));
  const BatchResult r = run({"write", path("next.dat"), "--verify"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("zq481: Verify failed at block 0120 (3 blocks differ). The radio may hold "
                       "a damaged configuration; write it again."),
            std::string::npos)
      << r.err;
  const std::string held = readFile("radio.bin");
  EXPECT_NE(held.substr(0x120, 16), imageOf(sample(8)).substr(0x120, 16));
  EXPECT_EQ(held.substr(0x130, 0x300 - 0x130), imageOf(sample(8)).substr(0x130, 0x300 - 0x130));
}

// A damaged block that holds set-up fields: the failed verify names them as zq481 diff does,
// written -> read back.
TEST_F(TransferTest, VerifyThatFindsDamagedFieldsNamesThem) {
  startRadio(radioMemory(3), {"--fault", "corrupt:0x0030"});
  saveData("next.dat", sample(8));
  const BatchResult r = run({"write", path("next.dat"), "--verify"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("Verify failed at block 0030 (1 block differs)"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.out.rfind("cloning channel  RX Frequency  ", 0), 0u) << r.out;
}

TEST_F(TransferTest, RadioThatTakesNoSecondHandshakeIsWrittenButNotVerified) {
  startRadio(radioMemory(3), {"--handshakes", "1"});
  saveData("next.dat", sample(8));
  const BatchResult r = run({"write", path("next.dat"), "--verify"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("zq481: written; not verified: put the radio in clone mode again and run "
                       "zq481 verify " +
                       path("next.dat") + "\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(readFile("radio.bin").substr(0x30), imageOf(sample(8)).substr(0x30));
  EXPECT_TRUE(backups().empty());
}

TEST_F(TransferTest, BackupsArePrunedToTheKeepCountAndListed) {
  startRadio(radioMemory(4));
  std::filesystem::create_directories(path("backups"));
  writeFile("backups/notes.txt", "");  // not the program's: never deleted
  ASSERT_EQ(setenv("ZQ481_BACKUP_KEEP", "2", 1), 0);
  for (int i = 0; i < 3; i++) {
    const BatchResult r = run({"read", path("out.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  unsetenv("ZQ481_BACKUP_KEEP");
  const std::vector<std::string> saved = backups();
  ASSERT_EQ(saved.size(), 5u) << ::testing::PrintToString(saved);
  EXPECT_EQ(saved[4], "notes.txt");

  const BatchResult list = run({"backups"});
  ASSERT_EQ(list.status, 0) << list.err;
  std::istringstream lines{list.out};
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "backups in " + path("backups"));
  int rows = 0;
  while (std::getline(lines, line)) {
    rows++;
    EXPECT_NE(line.find("  read  "), std::string::npos) << line;
    EXPECT_NE(line.find("3 channels: 0, 5-6"), std::string::npos) << line;
  }
  EXPECT_EQ(rows, 2);
}

// A backup that cannot be written is said, and the read still counts.
TEST_F(TransferTest, BackupFolderThatCannotBeWrittenDoesNotFailTheRead) {
  writeFile("plain-file", "x");
  backupSetting = path("plain-file/backups");
  const std::string memory = radioMemory(4);
  startRadio(memory);
  const BatchResult r = run({"read", path("out.dat")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("zq481: backup not saved: " + path("plain-file/backups")), std::string::npos)
      << r.err;
  EXPECT_EQ(readFile("out.dat"), dataFileOf(memory));

  backupSetting = "off";
  radio.stop();
  startRadio(memory);
  const BatchResult off = run({"read", path("out.dat")});
  ASSERT_EQ(off.status, 0) << off.err;
  EXPECT_EQ(off.err, "Reading out data.\nCompleted reading out.\n");
}

TEST_F(TransferTest, LogShowsEveryBurstTheRetryAndTheResult) {
  startRadio(radioMemory(4), {"--fault", "silent:0x0100"});
  const BatchResult r = run({"read", path("out.dat"), "--log", path("pc.log")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream in{readFile("pc.log")};
  std::vector<std::string> kinds;
  int tx = 0, rx = 0;
  std::string retried, timeout, result;
  for (std::string line; std::getline(in, line);) {
    ASSERT_GE(line.size(), 18u) << line;
    const std::string kind = line.substr(10, line.find(' ', 10) - 10);
    if (kind == "tx") tx++;
    if (kind == "rx") rx++;
    if (kind == "retry") retried = line;
    if (kind == "timeout") timeout = line;
    if (kind == "result") result = line;
    if (kind != "tx" && kind != "rx") kinds.push_back(kind);
  }
  const std::vector<std::string> expected = {"open", "timeout", "retry", "close", "result"};
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(tx, 1 + 128 + 1);  // handshake, the blocks, the one sent again
  EXPECT_EQ(rx, 1 + 128);
  EXPECT_NE(timeout.find("0 of 38 answer bytes"), std::string::npos) << timeout;
  EXPECT_NE(result.find("Completed reading out."), std::string::npos) << result;
  // The radio's log is in the same format: the same request shows there as received.
  const std::string radioLog = readFile("radio.log");
  EXPECT_NE(radioLog.find("  rx       01 31 34 30 31 30 30 44 39 0D  |.140100D9.|"),
            std::string::npos)
      << radioLog;
}

// A log that cannot grow (a full disk, the file size limit) is said once; the transfer goes on
// and keeps its status.
TEST_F(TransferTest, ALogThatCannotGrowIsSaidOnceAndTheTransferGoesOn) {
  const std::string memory = radioMemory(4);
  startRadio(memory);
  const struct {
    std::string log;
    std::vector<std::string> prefix;  // how the job is started
    const char* reason;
  } cases[] = {
      {"/dev/full", {program()}, "No space left on device"},
      // 20 blocks of 512 bytes: room for the data file and the backup, but the log is cut in
      // the middle of a line, long before its result.
      {path("pc.log"),
       {"/bin/sh", "-c", "ulimit -f 20; exec \"$0\" \"$@\"", program()},
       "File too large"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(path("out.dat"));
    std::vector<std::string> args(c.prefix.begin() + 1, c.prefix.end());
    args.insert(args.end(), {"read", path("out.dat"), "--log", c.log});
    const BatchResult r = runProgram(c.prefix[0], args);
    EXPECT_EQ(r.status, 0) << c.log << ": " << r.err;
    EXPECT_EQ(readFile("out.dat"), dataFileOf(memory)) << c.log;
    EXPECT_EQ(withoutBackupNotes(r.err),
              "Reading out data.\nCompleted reading out.\nzq481: the "
              "exchange log " +
                  c.log + " was cut: " + c.reason + "\n")
        << c.log;
  }
  EXPECT_EQ(readFile("pc.log").size(), 10240u);
}

TEST_F(TransferTest, LogThatCannotBeOpenedStopsTheJobBeforeThePort) {
  startRadio(radioMemory(4));
  saveData("next.dat", sample(8));
  for (const std::vector<std::string>& job :
       {std::vector<std::string>{"read", path("out.dat")},
        std::vector<std::string>{"write", path("next.dat")}}) {
    std::vector<std::string> args = job;
    args.insert(args.end(), {"--log", path("no/such/folder/pc.log")});
    const BatchResult r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zq481: The exchange log cannot be opened: " + path("no/such/folder/pc.log") +
                         ": No such file or directory\n");
  }
  EXPECT_EQ(readFile("radio.log").find("handshake"), std::string::npos);
  EXPECT_FALSE(exists("out.dat"));
}

TEST_F(TransferTest, VerifyComparesTheRadioWithTheFile) {
  const TKVEData file = sample(4);
  saveData("a.dat", file);
  TKVEData other = file;
  other.systemData.channel[5].scanMemory = 0;

  startRadio(radioMemory(4));
  const BatchResult same = run({"verify", path("a.dat")});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "");
  EXPECT_EQ(withoutBackupNotes(same.err), "Reading out data.\nCompleted reading out.\n");

  radio.stop();
  startRadio(imageOf(other));
  const BatchResult differs = run({"verify", path("a.dat"), "--port", radio.devicePath()});
  EXPECT_EQ(differs.status, 1) << differs.err;
  EXPECT_EQ(differs.out, "channel 05  Scan Memory  true -> false\n");

  radio.stop();
  startRadio(radioMemory(4), {"--no-handshake"});
  const BatchResult trouble = run({"verify", path("a.dat")});
  EXPECT_EQ(trouble.status, 2);
  EXPECT_NE(trouble.err.find("There is problem with the communication port."), std::string::npos)
      << trouble.err;
  EXPECT_EQ(run({"verify", path("none.dat")}).status, 2);
}
