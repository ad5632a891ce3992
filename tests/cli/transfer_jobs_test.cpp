// write and read against the radio simulator on a pty.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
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
  const int holder = ::open(radio.devicePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(holder, 0);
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
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  const BatchResult busy = run({"read", path("out.dat"), "--port", radio.devicePath()});
  EXPECT_EQ(busy.err, "zq481: " + radio.devicePath() + ": " + problem +
                          " Another program is using the port.\n");
  ::close(holder);
  EXPECT_FALSE(exists("out.dat"));
}

TEST_F(TransferTest, CtrlCClosesThePortAndLeavesNoFile) {
  // The radio ignores the first request for block 0, so the job is waiting for its answer when
  // Ctrl-C comes.
  startRadio(radioMemory(3), {"--fault", "silent:0x0000:2"});
  BatchProcess job;
  ASSERT_TRUE(job.start(program(), {"read", path("out.dat")}));
  ASSERT_TRUE(job.waitForError("Reading out data.", 10000)) << job.err;
  job.signal(SIGINT);
  ASSERT_TRUE(job.finish(10000));
  EXPECT_EQ(job.status, 130);
  EXPECT_NE(job.err.find("Interrupted."), std::string::npos) << job.err;
  EXPECT_FALSE(exists("out.dat"));

  // The port was given back: the next job opens it (and outlasts what is left of the fault).
  const BatchResult again = run({"read", path("out.dat")});
  EXPECT_EQ(again.status, 0) << again.err;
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
