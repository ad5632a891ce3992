// write and read against the radio simulator on a pty.
#include <signal.h>

#include <cstring>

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
    writeFile("zq481.INI", "COM2=" + radio.devicePath() + "\n");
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

  TRadioProcess radio{ZQ481_RADIO};
};

}  // namespace

TEST_F(TransferTest, ReadSavesWhatTheRadioHolds) {
  const std::string memory = radioMemory(4);
  startRadio(memory);
  const BatchResult r = run({"read", path("out.dat")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile("out.dat"), dataFileOf(memory));
  // Not a terminal: one line per phase.
  EXPECT_EQ(r.err, "Reading out data.\nCompleted reading out.\n");
}

TEST_F(TransferTest, WriteWithBackupKeepsTheOldConfiguration) {
  const std::string old = radioMemory(5);
  startRadio(old);
  const TKVEData next = sample(7);
  saveData("next.dat", next);

  const BatchResult r =
      run({"write", path("next.dat"), "--port", radio.devicePath(), "--backup", path("old.dat")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "Reading out data.\nCompleted reading out.\nWriting in data.\nCompleted writing in.\n");
  EXPECT_EQ(readFile("old.dat"), dataFileOf(old));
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

TEST_F(TransferTest, VerifyComparesTheRadioWithTheFile) {
  const TKVEData file = sample(4);
  saveData("a.dat", file);
  TKVEData other = file;
  other.systemData.channel[5].scanMemory = 0;

  startRadio(radioMemory(4));
  const BatchResult same = run({"verify", path("a.dat")});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "");
  EXPECT_EQ(same.err, "Reading out data.\nCompleted reading out.\n");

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
