// Program to Radio and Read from Radio as the user runs them: the real program on a terminal,
// its COM1 on a simulated radio.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/kve_data.h"
#include "image/radio_image.h"
#include "radio_process/radio_process.h"
#include "screen/program_driver.h"
#include "fixtures/test_clock.h"

namespace {

using screen::builtRadio;
using screen::ProgramDriver;
using screen::ScreenSession;
using tessaly::TRadioProcess;
namespace key = screen::key;

constexpr int kMemory = tessaly::kImageSize;
// The window's frame and the bar's, left of the bar's first cell.
constexpr const char* kBarEdge = "\u2502  \u2502";
// Generous: the sanitizer build is slow, and a failing exchange takes three one-second waits.
constexpr int kTransferMs = 20000;

std::string imageBytes(const tessaly::RadioImage& image) {
  return std::string(reinterpret_cast<const char*>(image.bytes), kMemory);
}

// A radio memory whose every byte tells its address, so that a block written in the wrong
// place shows.
std::string patternMemory() {
  std::string m(kMemory, '\0');
  for (int i = 0; i < kMemory; ++i) m[std::size_t(i)] = char(i * 7 + i / 256);
  return m;
}

tessaly::TKVEData configuration(const char* cloningRx, const char* channel0Rx) {
  tessaly::TKVEData d;
  std::strcpy(d.commonData.cloningChannel.rxFrequency, cloningRx);
  std::strcpy(d.commonData.cloningChannel.txFrequency, cloningRx);
  std::strcpy(d.commonData.otakCode, "12345678");
  d.commonData.otak = 1;
  auto& c0 = d.systemData.channel[0];
  std::strcpy(c0.rxFrequency, channel0Rx);
  std::strcpy(c0.txFrequency, channel0Rx);
  c0.busyLockout = 1;
  c0.scanMemory = 1;
  auto& c9 = d.systemData.channel[9];
  std::strcpy(c9.rxFrequency, "440.02500");
  std::strcpy(c9.txFrequency, "445.02500");
  c9.rfIf = 0;
  c9.priorityChannel = 1;
  return d;
}

tessaly::RadioImage built(const tessaly::TKVEData& d) {
  tessaly::RadioImage image;
  EXPECT_EQ(buildImage(&image, d.commonData, d.systemData), tessaly::ImageResult::ok);
  return image;
}

// The block requests the radio saw, in order: "w0030", "r07F0", ... (log lines end in
// "read 07F0" or "write 0030", a fault's line goes on with ": fault ...").
std::vector<std::string> requests(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in{log};
  for (std::string l; std::getline(in, l);) {
    for (const char* kind : {"  read ", "  write "}) {
      const std::size_t at = l.find(kind);
      if (at == std::string::npos) continue;
      const std::string rest = l.substr(at + std::strlen(kind));
      if (rest.size() < 4 || (rest.size() > 4 && rest[4] != ':')) continue;
      if (rest.find_first_not_of("0123456789ABCDEF") < 4) continue;
      out.push_back(std::string(1, kind[2]) + rest.substr(0, 4));
    }
  }
  return out;
}

std::vector<std::string> blocks(char kind, int from, int to) {
  std::vector<std::string> out;
  char name[8];
  for (int a = from; a < to; a += 16) {
    std::snprintf(name, sizeof name, "%c%04X", kind, a);
    out.push_back(name);
  }
  return out;
}

const std::vector<std::string> kFullWrite = blocks('w', 0x030, kMemory);
const std::vector<std::string> kFullRead = blocks('r', 0x000, kMemory);

// Radio options that slow a transfer down from block `from` on without failing it: each of
// kHeldBlocks blocks is answered only when asked the third time, two of the link's limits later.
// On the quick clock that holds the transfer there for half a second, time for keys to reach the
// window while it runs.
constexpr int kHeldBlocks = 5;

// A clock three times fast, for the tests that act while a step fails: its three one-second waits
// then last about a second (or longer, when the quick clock is slower still).
const std::string kFailingStepClock =
    std::stod(fixtures::quickClockRate()) < 3 ? fixtures::quickClockRate() : "3";

std::vector<std::string> holdAt(int from) {
  std::vector<std::string> args;
  char fault[32];
  for (int i = 0; i < kHeldBlocks; ++i) {
    std::snprintf(fault, sizeof fault, "silent:0x%04X:2", from + 16 * i);
    args.insert(args.end(), {"--fault", fault});
  }
  return args;
}

// The requests of a transfer held by holdAt(from): each held block asked three times.
std::vector<std::string> held(const std::vector<std::string>& all, int from) {
  std::vector<std::string> out;
  for (const std::string& r : all) {
    const int address = int(std::strtol(r.c_str() + 1, nullptr, 16));
    const int times = address >= from && address < from + 16 * kHeldBlocks ? 3 : 1;
    out.insert(out.end(), std::size_t(times), r);
  }
  return out;
}

// The program with its COM1 on a simulated radio.
class Transfer : public ::testing::Test, public ProgramDriver {
 protected:
  // Starts the radio with the given memory and options, then the program on COM1 with the
  // configuration as its defaults.
  void run(const tessaly::TKVEData& defaults, const std::string& memory,
           std::vector<std::string> radioArgs = {}, bool radioPresent = true) {
    if (!memory.empty()) home.write("radio.img", memory);
    if (radioPresent) {
      radioArgs.insert(radioArgs.end(), {"--link", home.path("radio"), "--image",
                                         home.path("radio.img"), "--log", home.path("radio.log")});
      ASSERT_TRUE(radio.start(radioArgs));
    }
    writeSettings("COM1=" + home.path("radio") + "\nBACKUP=" + home.path("backups") + "\n" +
                  settings);
    writeHelpFile();
    tessaly::TKVEData d = defaults;
    d.comPort = 0;
    ASSERT_TRUE(writeDefaults(d));
    ScreenSession::Options o;
    o.args = {"--no-terminal-data-request"};
    o.cwd = home.dir();
    o.env[fixtures::kTestClockVariable] = clockRate;
    ASSERT_TRUE(start(o, "", "Transfer(T)"));
    s->settle();
  }

  std::string radioLog() const { return home.read("radio.log"); }

  // The radio has seen the request ("w0100").
  bool radioAsked(const std::string& request) {
    return eventually(
        [&] {
          const std::vector<std::string> r = requests(radioLog());
          return std::find(r.begin(), r.end(), request) != r.end();
        },
        kTransferMs);
  }

  // Another radio on the same line, holding what the last one held; its log starts afresh.
  void restartRadio(std::vector<std::string> radioArgs) {
    radio.stop();
    radioArgs.insert(radioArgs.end(), {"--link", home.path("radio"), "--image",
                                       home.path("radio.img"), "--log", home.path("radio.log")});
    ASSERT_TRUE(radio.start(radioArgs));
  }
  std::string radioMemory() const { return home.read("radio.img"); }

  void openWindow(char item, const char* title) {
    screen().send(key::alt('t'));
    screen().send(std::string(1, item));
    ASSERT_TRUE(screen().waitFor(title));
    ASSERT_TRUE(screen().waitFor("2."));
  }

  // Opens a data file through File Open; the program's caption then names it.
  void openFile(const std::string& name) {
    screen().send(key::alt('f'));
    screen().send("o");
    ASSERT_TRUE(screen().waitFor("Files")) << screen().screen();
    screen().send(std::string(5, '\x7f'));  // the "*.DAT" mask
    screen().send(name);
    screen().send(key::kEnter);
    ASSERT_TRUE(screen().waitGone("Files")) << screen().screen();
    screen().waitFor(name);
    ASSERT_NE(screen().row(1).find(name), std::string::npos) << screen().screen();
  }

  void saveFile() {
    screen().send(key::alt('f'));
    screen().send("s");
    ASSERT_TRUE(screen().waitFor("Writing on to the"));
    screen().send(key::kEnter);
    ASSERT_TRUE(screen().waitGone("Writing on to the"));
  }

  // The records a data file holds, compared the way the file shows them.
  void expectFileHolds(const std::string& name, const tessaly::TKVEData& records) {
    tessaly::TKVEData saved;
    ASSERT_EQ(saved.read(home.path(name)), 1);
    tessaly::TKVEData expected = saved;
    expected.commonData = records.commonData;
    expected.systemData = records.systemData;
    ASSERT_EQ(expected.write(home.path("expected.dat")), 1);
    EXPECT_EQ(home.read(name), home.read("expected.dat"));
  }

  // The configuration a radio memory turns into when read.
  static tessaly::TKVEData parsed(const std::string& memory) {
    tessaly::RadioImage image;
    std::memcpy(image.bytes, memory.data(), kMemory);
    tessaly::TKVEData d;
    EXPECT_EQ(parseImage(&image, &d.commonData, &d.systemData), tessaly::ImageResult::ok);
    return d;
  }

  // The character turning at the head of the bar, or '\0' when none does.
  char spinner() const {
    for (int r = 1; r <= 25; ++r) {
      const std::string line = s->row(r);
      const std::size_t at = line.find(kBarEdge);
      if (at == std::string::npos) continue;
      const char c = line[at + std::strlen(kBarEdge)];
      return std::strchr("|/-\\", c) && c ? c : '\0';
    }
    return '\0';
  }

  std::size_t handshakes() const {
    const std::string log = radioLog();
    std::size_t n = 0;
    for (std::size_t p = 0; (p = log.find("handshake:", p)) != std::string::npos; ++p) ++n;
    return n;
  }

  bool idleWithInstructions(const char* lastLine) {
    return screen().waitFor(lastLine) && screen().waitFor("OK") && screen().waitFor("Help(F1)");
  }

  // The result lines of an exchange log, in order.
  std::vector<std::string> results(const std::string& log) const {
    std::vector<std::string> out;
    std::istringstream in{home.read(log)};
    for (std::string l; std::getline(in, l);)
      if (l.compare(10, 7, "result ") == 0) out.push_back(l.substr(19));
    return out;
  }

  // The same exchange as a batch job, on the same radio restarted as it was.
  std::vector<std::string> batchResults(const std::vector<std::string>& job,
                                        const std::string& memory,
                                        const std::vector<std::string>& radioArgs) {
    radio.stop();
    home.write("radio.img", memory);
    std::vector<std::string> args = radioArgs;
    args.insert(args.end(), {"--link", home.path("radio"), "--image", home.path("radio.img"),
                             "--log", home.path("radio.log")});
    EXPECT_TRUE(radio.start(args));
    ScreenSession::Options o;
    o.args = job;
    o.args.insert(o.args.end(), {"--log", home.path("batch.log")});
    o.cwd = home.dir();
    o.env = {{"HOME", home.dir()}, {fixtures::kTestClockVariable, clockRate}};
    ScreenSession batch{home.program(), o};
    EXPECT_GE(batch.waitExit(kTransferMs), 0) << batch.screen();
    return results("batch.log");
  }

  std::string settings;  // more lines of the settings file
  // The link's clock (ZQ481_TEST_CLOCK): quick, real ("1") for the tests about timing, or
  // kFailingStepClock.
  std::string clockRate = fixtures::quickClockRate();
  TRadioProcess radio{builtRadio()};
  const tessaly::TKVEData config = configuration("150.00000", "145.12500");
};

TEST_F(Transfer, ProgramWritesTheBuiltImageAndOffersAnotherRadio) {
  const std::string before = patternMemory();
  ASSERT_NO_FATAL_FAILURE(run(config, before));
  ASSERT_NO_FATAL_FAILURE(openWindow('p', "Program to Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Completed writing in.", kTransferMs)) << screen().screen();
  EXPECT_TRUE(screen().waitFor("Write in another radio?"));
  EXPECT_EQ(requests(radioLog()), kFullWrite);
  const std::string expected = before.substr(0, 0x030) + imageBytes(built(config)).substr(0x030);
  EXPECT_EQ(radioMemory(), expected);

  // The next radio gets the same image; the focus is back on OK.
  home.write("radio.img", before);
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Writing in data."));
  ASSERT_TRUE(screen().waitFor("Completed writing in.", kTransferMs)) << screen().screen();
  std::vector<std::string> twice = kFullWrite;
  twice.insert(twice.end(), kFullWrite.begin(), kFullWrite.end());
  EXPECT_EQ(requests(radioLog()), twice);
  EXPECT_EQ(radioMemory().substr(0x030), expected.substr(0x030));

  screen().send(key::kEsc);
  EXPECT_TRUE(screen().waitGone("Program to Radio"));
}

// The memory of another radio is never saved over the file open before: like New, it has no
// file until Save As gives it one.
TEST_F(Transfer, ReadReplacesTheConfigurationAndLeavesItWithoutAFile) {
  const tessaly::TKVEData other = configuration("160.00000", "147.00000");
  const std::string memory = imageBytes(built(other));
  ASSERT_NO_FATAL_FAILURE(run(config, memory));
  ASSERT_EQ(tessaly::TKVEData{config}.write(home.path("radio1.dat")), 1);
  ASSERT_NO_FATAL_FAILURE(openFile("radio1.dat"));

  ASSERT_NO_FATAL_FAILURE(openWindow('r', "Read from Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Completed reading out.", kTransferMs)) << screen().screen();
  EXPECT_EQ(requests(radioLog()), kFullRead);
  screen().send(key::kEsc);
  ASSERT_TRUE(screen().waitGone("Read from Radio"));
  EXPECT_TRUE(screen().waitFor("*READ")) << screen().row(1);
  EXPECT_EQ(screen().row(1).find("radio1.dat"), std::string::npos) << screen().row(1);

  screen().send(key::alt('f'));
  screen().send("s");  // Save asks for a name
  ASSERT_TRUE(screen().waitFor("Save a File")) << screen().screen();
  screen().send("radio2.dat");
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitGone("Save a File")) << screen().screen();
  EXPECT_TRUE(screen().waitFor("radio2.dat")) << screen().row(1);
  ASSERT_NO_FATAL_FAILURE(expectFileHolds("radio2.dat", parsed(memory)));
  ASSERT_NO_FATAL_FAILURE(expectFileHolds("radio1.dat", config));
}

// A block that never comes, and stray bytes that shift the last answer (caught only by the
// check that the line stays quiet after it): both must fail, never convert.
class FailedRead : public Transfer, public ::testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Faults, FailedRead,
                         ::testing::Values("silent:0x0400:3", "stray:0x07F0:1:2"));

TEST_P(FailedRead, LeavesTheConfigurationAsItWas) {
  ASSERT_NO_FATAL_FAILURE(run(config, imageBytes(built(configuration("160.00000", "147.00000"))),
                              {"--fault", GetParam()}));
  ASSERT_EQ(tessaly::TKVEData{config}.write(home.path("radio1.dat")), 1);
  ASSERT_NO_FATAL_FAILURE(openFile("radio1.dat"));

  ASSERT_NO_FATAL_FAILURE(openWindow('r', "Read from Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Failed to read out. Try again.", kTransferMs)) << screen().screen();
  screen().send(key::kEnter);
  EXPECT_TRUE(idleWithInstructions("2.Reading out data will start when you select [OK]."));
  screen().send(key::kEsc);
  ASSERT_TRUE(screen().waitGone("Read from Radio"));

  ASSERT_NO_FATAL_FAILURE(saveFile());
  ASSERT_NO_FATAL_FAILURE(expectFileHolds("radio1.dat", config));
}

TEST_F(Transfer, MissingCloningFrequencyStopsBeforeTheWindow) {
  ASSERT_NO_FATAL_FAILURE(run(configuration("000.00000", "145.12500"), patternMemory()));
  screen().send(key::alt('t'));
  screen().send("p");
  ASSERT_TRUE(screen().waitFor("Cloning RX Frequency is no set up.")) << screen().screen();
  EXPECT_TRUE(screen().waitFor("Set up RX Frequency of the"));
  EXPECT_EQ(screen().screen().find("Program to Radio"), std::string::npos);
  screen().send(key::kEnter);
  EXPECT_TRUE(screen().waitGone("Cloning RX Frequency"));
  EXPECT_EQ(screen().screen().find("Program to Radio"), std::string::npos);
  EXPECT_TRUE(requests(radioLog()).empty());
}

// No answer to the handshake, or no device at all: the same message, the window stays idle,
// and OK tries again.
TEST_F(Transfer, RadioThatDoesNotAnswerLeavesTheWindowIdle) {
  ASSERT_NO_FATAL_FAILURE(run(config, patternMemory(), {"--no-handshake"}));
  ASSERT_NO_FATAL_FAILURE(openWindow('p', "Program to Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("There is problem with the", kTransferMs)) << screen().screen();
  EXPECT_TRUE(screen().waitFor("Unable to transfer data."));
  // The port itself was fine: no reason follows.
  EXPECT_EQ(screen().screen().find("The port"), std::string::npos) << screen().screen();
  screen().send(key::kEnter);
  EXPECT_TRUE(idleWithInstructions("2.Writing in data will start when you select [OK]."));
  EXPECT_EQ(radioMemory(), patternMemory());

  // The port was closed again: a second attempt can open it.
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("There is problem with the", kTransferMs));
  const std::string log = radioLog();
  std::size_t handshakes = 0;
  for (std::size_t p = 0; (p = log.find("handshake:", p)) != std::string::npos; ++p) ++handshakes;
  EXPECT_EQ(handshakes, 6u) << log;
}

// While the radio is waited for, the window goes on drawing (its spinner turns) and reading
// keys: a key typed meanwhile acts on the window as it is then, never on the box that reports
// the outcome later.
TEST_F(Transfer, FailingHandshakeKeepsTheWindowLiveAndItsBoxOpen) {
  clockRate = kFailingStepClock;
  ASSERT_NO_FATAL_FAILURE(run(config, patternMemory(), {"--no-handshake"}));
  ASSERT_NO_FATAL_FAILURE(openWindow('p', "Program to Radio"));
  screen().send(key::kEnter);
  std::set<char> turns;
  EXPECT_TRUE(eventually([&] {
    if (const char c = spinner()) turns.insert(c);
    return turns.size() >= 3;
  })) << screen().screen();
  // O would press the box's OK.
  screen().send("o");
  ASSERT_TRUE(screen().waitFor("There is problem with the", kTransferMs)) << screen().screen();
  screen().settle(300);
  EXPECT_TRUE(shows("There is problem with the")) << screen().screen();
  screen().send(key::kEnter);
  EXPECT_TRUE(idleWithInstructions("2.Writing in data will start when you select [OK]."));
  EXPECT_EQ(spinner(), '\0') << screen().screen();

  // Enter during the wait presses Cancel; the failure is reported once the question is
  // answered.
  screen().send(key::kEnter);
  ASSERT_TRUE(eventually([&] { return spinner() != '\0'; })) << screen().screen();
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Is processing discontinued?")) << screen().screen();
  EXPECT_TRUE(eventually([&] { return handshakes() == 6; }, kTransferMs)) << radioLog();
  screen().settle(300);
  EXPECT_FALSE(shows("There is problem with the")) << screen().screen();
  screen().send(key::kEsc);
  ASSERT_TRUE(screen().waitFor("There is problem with the", kTransferMs)) << screen().screen();
  screen().send(key::kEnter);
  EXPECT_TRUE(idleWithInstructions("2.Writing in data will start when you select [OK]."));
}

// The question comes at once, not after the block in hand and the loop's next turn: here the
// radio holds its answer to a block for most of the link's one-second limit. The figure on a
// paced line is measured by bench_transfer; the bound here only catches a hang.
TEST_F(Transfer, CancelWhileABlockIsAwaitedIsAnsweredAtOnce) {
  clockRate = "1";
  ASSERT_NO_FATAL_FAILURE(run(config, patternMemory(), {"--fault", "late:0x0100:1:700"}));
  ASSERT_NO_FATAL_FAILURE(openWindow('p', "Program to Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(radioAsked("w0100")) << radioLog();
  const auto start = std::chrono::steady_clock::now();
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Is processing discontinued?", 2000)) << screen().screen();
  const auto took = std::chrono::steady_clock::now() - start;
  std::printf(
      "Cancel answered after %lld ms\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  screen().send(key::kEsc);
  ASSERT_TRUE(screen().waitGone("Is processing discontinued?"));
  ASSERT_TRUE(screen().waitFor("Completed writing in.", kTransferMs)) << screen().screen();
  EXPECT_EQ(requests(radioLog()), kFullWrite);
}

TEST_F(Transfer, MissingDeviceGivesThePortMessage) {
  ASSERT_NO_FATAL_FAILURE(run(config, "", {}, false));
  ASSERT_NO_FATAL_FAILURE(openWindow('r', "Read from Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("There is problem with the")) << screen().screen();
  EXPECT_TRUE(screen().waitFor("The port's device does not exist.")) << screen().screen();
  screen().send(key::kEnter);
  EXPECT_TRUE(idleWithInstructions("2.Reading out data will start when you select [OK]."));
}

// A reader another program keeps on the line is named below the port message; nothing reaches
// the radio.
TEST_F(Transfer, ALineAnotherProgramHasOpenGivesThePortMessageNamingIt) {
  ASSERT_NO_FATAL_FAILURE(run(config, patternMemory()));
  const int line = ::open(home.path("radio").c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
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
  ASSERT_NO_FATAL_FAILURE(openWindow('r', "Read from Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("There is problem with the")) << screen().screen();
  // The box wraps the reason at its width.
  EXPECT_TRUE(screen().waitFor("COM1 (" + home.path("radio") + ")")) << screen().screen();
  EXPECT_TRUE(screen().waitFor("by sleep (pid " + std::to_string(reader) + ");"))
      << screen().screen();
  EXPECT_TRUE(screen().waitFor("try again.")) << screen().screen();
  screen().send(key::kEnter);
  EXPECT_TRUE(idleWithInstructions("2.Reading out data will start when you select [OK]."));
  ::kill(reader, SIGTERM);
  ::waitpid(reader, nullptr, 0);
  EXPECT_EQ(requests(radioLog()), std::vector<std::string>{});
}

TEST_F(Transfer, RefusedBlockStopsAndOkStartsAgainFromTheFirstWrittenBlock) {
  const std::string before = patternMemory();
  ASSERT_NO_FATAL_FAILURE(run(config, before, {"--fault", "nak:0x0400:3"}));
  ASSERT_NO_FATAL_FAILURE(openWindow('p', "Program to Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Failed to write in. Try again.", kTransferMs)) << screen().screen();
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitGone("Failed to write in."));
  // Idle again, the message still where the write stopped.
  EXPECT_TRUE(screen().waitFor("Writing in data."));
  EXPECT_TRUE(screen().waitFor("Help(F1)"));
  EXPECT_EQ(screen().screen().find("will start when you select"), std::string::npos)
      << screen().screen();

  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Completed writing in.", kTransferMs)) << screen().screen();
  std::vector<std::string> expected = blocks('w', 0x030, 0x400);
  for (int i = 0; i < 3; ++i) expected.push_back("w0400");
  expected.insert(expected.end(), kFullWrite.begin(), kFullWrite.end());
  EXPECT_EQ(requests(radioLog()), expected);
  EXPECT_EQ(radioMemory().substr(0x030), imageBytes(built(config)).substr(0x030));
}

TEST_F(Transfer, CancelAsksAndEitherGoesOnOrStops) {
  ASSERT_NO_FATAL_FAILURE(run(config, patternMemory(), holdAt(0x0100)));
  ASSERT_NO_FATAL_FAILURE(openWindow('p', "Program to Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(radioAsked("w0100")) << radioLog();

  // While the question is open nothing is sent but the block in hand, which the worker may
  // still be sending (or only starting) when the question shows; answering Cancel goes on where
  // it was.
  screen().send(key::kEsc);
  ASSERT_TRUE(screen().waitFor("Is processing discontinued?")) << screen().screen();
  const std::vector<std::string> before = requests(radioLog());
  screen().settle(300);
  const std::vector<std::string> asked = requests(radioLog());
  const std::string inHand = before.back();
  char next[8];
  std::snprintf(next, sizeof next, "w%04lX", std::strtol(inHand.c_str() + 1, nullptr, 16) + 16);
  for (std::size_t i = before.size(); i < asked.size(); ++i)
    EXPECT_TRUE(asked[i] == inHand || asked[i] == next) << asked[i] << " after " << inHand;
  screen().send(key::kEsc);
  ASSERT_TRUE(screen().waitGone("Is processing discontinued?"));
  ASSERT_TRUE(screen().waitFor("Completed writing in.", kTransferMs)) << screen().screen();
  EXPECT_EQ(requests(radioLog()), held(kFullWrite, 0x0100));

  // OK in the question stops: the port is closed, the instructions are back, the focus is on
  // Cancel (Enter closes the window).
  ASSERT_NO_FATAL_FAILURE(restartRadio(holdAt(0x0100)));
  screen().send(key::kEnter);
  ASSERT_TRUE(radioAsked("w0100")) << radioLog();
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Is processing discontinued?")) << screen().screen();
  screen().send(key::kLeft);
  screen().send(key::kEnter);
  ASSERT_TRUE(idleWithInstructions("2.Writing in data will start when you select [OK]."));
  EXPECT_EQ(screen().screen().find('>'), std::string::npos) << screen().screen();
  const std::size_t stoppedAt = requests(radioLog()).size();
  EXPECT_LT(stoppedAt, kFullWrite.size());
  screen().settle(300);
  EXPECT_EQ(requests(radioLog()).size(), stoppedAt);
  screen().send(key::kEnter);
  EXPECT_TRUE(screen().waitGone("Program to Radio"));
}

// The status line keeps the hint of the command that runs through whatever redraws its window
// meanwhile: a resize or a drag by the title during a write, questions asked and answered in
// quick succession, and the window menu's Move/Size (on the Print form, which has that menu).
class StatusLineHint;
struct Redraw {
  const char* name;
  bool duringWrite;  // else on the Print form
  void (StatusLineHint::*act)();
};
void PrintTo(const Redraw& r, std::ostream* os) { *os << r.name; }

class StatusLineHint : public Transfer, public ::testing::WithParamInterface<Redraw> {
 public:
  void resize() {
    s->resize(100, rows = 30);
    EXPECT_TRUE(rowShows(rows, " F1 Help")) << s->screen();
  }
  void drag() {
    const auto [r, c] = s->where("Program to Radio");
    // Pressed on the title, moved a row down with the button held, let go.
    s->send(key::press(c + 2, r) + "\x1b[<32;" + std::to_string(c) + ";" + std::to_string(r + 1) +
            "M" + key::release(c, r + 1));
    const int below = r + 1;  // a lambda may not capture a structured binding
    EXPECT_TRUE(eventually([&] { return s->where("Program to Radio").first == below; }))
        << s->screen();
  }
  void askAndAnswer() {
    // Enter on Cancel asks; Enter on the question's Cancel goes on with the write. Each answer
    // comes before the window's Cancel has come up again from the Enter that asked.
    for (int i = 0; i < 4; ++i) {
      s->send(key::kEnter);
      ASSERT_TRUE(s->waitFor("Is processing discontinued?")) << s->screen();
      s->send(key::kEnter);
      ASSERT_TRUE(s->waitGone("Is processing discontinued?")) << s->screen();
    }
    s->settle(300, 300);  // the button's click is over
    EXPECT_FALSE(shows("Completed writing in.")) << "still writing";
  }
  void moveSize() {
    const int r = s->where("Print ").first;
    s->send("\x1b[21;2~");  // Shift-F10 opens the menu on Move/Size
    ASSERT_TRUE(s->waitFor("Move/Size")) << s->screen();
    s->send(key::kEnter);
    s->send(key::kDown);
    EXPECT_TRUE(eventually([&] { return s->where("Print ").first == r + 1; })) << s->screen();
  }

 protected:
  int rows = 25;
};

INSTANTIATE_TEST_SUITE_P(Redraws, StatusLineHint,
                         ::testing::Values(Redraw{"Resize", true, &StatusLineHint::resize},
                                           Redraw{"Drag", true, &StatusLineHint::drag},
                                           Redraw{"QuickQuestions", true,
                                                  &StatusLineHint::askAndAnswer},
                                           Redraw{"MoveSize", false, &StatusLineHint::moveSize}),
                         [](const ::testing::TestParamInfo<Redraw>& p) { return p.param.name; });

TEST_P(StatusLineHint, StaysThatOfTheRunningCommand) {
  const Redraw& redraw = GetParam();
  std::string hint = " F1 Help │ ";
  if (redraw.duringWrite) {
    // Late answers on the real clock keep the write going for longer than the test takes.
    clockRate = "1";
    std::vector<std::string> slow;
    for (int a = 0x100; a < kMemory; a += 0x40) {
      char fault[32];
      std::snprintf(fault, sizeof fault, "late:0x%04X:1:600", a);
      slow.insert(slow.end(), {"--fault", fault});
    }
    ASSERT_NO_FATAL_FAILURE(run(config, patternMemory(), slow));
    ASSERT_NO_FATAL_FAILURE(openWindow('p', "Program to Radio"));
    s->send(key::kEnter);
    ASSERT_TRUE(s->waitFor(">>>", kTransferMs)) << s->screen();
    hint += "Writing in KVE data to radio.";
  } else {
    ASSERT_NO_FATAL_FAILURE(run(config, patternMemory()));
    s->send(key::alt('f'));
    s->send("p");
    ASSERT_TRUE(s->waitFor("From :")) << s->screen();
    hint += "Printing out the KVE data which is now being edited.";
  }
  ASSERT_TRUE(rowShows(rows, hint)) << s->screen();
  (this->*redraw.act)();
  s->settle();
  EXPECT_TRUE(rowShows(rows, hint)) << s->screen();
}

TEST_F(Transfer, HelpAndOkDoNothingWhileRunning) {
  ASSERT_NO_FATAL_FAILURE(run(config, patternMemory(), holdAt(0x0100)));
  ASSERT_NO_FATAL_FAILURE(openWindow('r', "Read from Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(radioAsked("r0100")) << radioLog();
  screen().send(key::kF1);
  screen().send(key::alt('o'));
  EXPECT_EQ(screen().screen().find("Help - "), std::string::npos);
  ASSERT_TRUE(screen().waitFor("Completed reading out.", kTransferMs)) << screen().screen();
  EXPECT_EQ(screen().screen().find("Help - "), std::string::npos);
  EXPECT_EQ(requests(radioLog()), held(kFullRead, 0x0100));
  // Help opens again once the transfer has ended.
  screen().send(key::kF1);
  EXPECT_TRUE(screen().waitFor("Help - ")) << screen().screen();
}

// Stopped from outside while the radio is silent, the program ends at once (the step in hand is
// not waited out) and says on standard error, as the batch job does, how it left the radio; the
// exchange log ends with the same words.
TEST_F(Transfer, AStopFromOutsideEndsTheTransferAtOnceInTheBatchJobsWords) {
  clockRate = "1";
  struct Case {
    char item;
    const char* title;
    const char* fault;
    const char* request;  // the radio has seen it: the transfer waits on the silent radio
    const char* words;
  };
  for (const Case& c : {Case{'p', "Program to Radio", "silent:0x0100:3", "w0100",
                             "Interrupted; the radio holds a partly written configuration."},
                        Case{'r', "Read from Radio", "silent:0x0100:3", "r0100", "Interrupted."}}) {
    SCOPED_TRACE(c.title);
    s.reset();
    radio.stop();
    settings = "LOG=" + home.path("pc.log") + "\n";
    home.write("pc.log", "");
    ASSERT_NO_FATAL_FAILURE(run(config, patternMemory(), {"--fault", c.fault}));
    ASSERT_NO_FATAL_FAILURE(openWindow(c.item, c.title));
    screen().send(key::kEnter);
    ASSERT_TRUE(radioAsked(c.request)) << radioLog();
    const auto start = std::chrono::steady_clock::now();
    kill(screen().pid(), SIGTERM);
    ASSERT_EQ(screen().waitExit(5000), 143) << screen().screen();
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("%s: ended %lld ms after the stop\n", c.title,
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    EXPECT_NE(screen().lastOutput().find(std::string("zq481: ") + c.words), std::string::npos)
        << screen().lastOutput();
    const std::vector<std::string> logged = results("pc.log");
    ASSERT_EQ(logged.size(), 1u) << home.read("pc.log");
    EXPECT_EQ(logged[0], c.words);
  }
}

// The full-screen transfer and the batch job log the same outcome for the same exchange.
TEST_F(Transfer, BothProgramsLogTheSameOutcomeForTheSameExchange) {
  struct Case {
    char item;
    const char* title;
    std::vector<std::string> radioArgs;
    const char* outcome;  // on the screen
    std::vector<std::string> job;
    const char* result;
  };
  ASSERT_EQ(tessaly::TKVEData{config}.write(home.path("radio1.dat")), 1);
  const Case cases[] = {
      {'r',
       "Read from Radio",
       {},
       "Completed reading out.",
       {"read", "OUT.DAT"},
       "Completed reading out."},
      {'p',
       "Program to Radio",
       {"--fault", "nak:0x0400:3"},
       "Failed to write in. Try again.",
       {"write", "radio1.dat"},
       "Failed to write in. Try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    s.reset();
    radio.stop();
    settings = "LOG=" + home.path("pc.log") + "\n";
    home.write("pc.log", "");
    home.write("batch.log", "");
    const std::string memory = imageBytes(built(configuration("160.00000", "147.00000")));
    ASSERT_NO_FATAL_FAILURE(run(config, memory, c.radioArgs));
    ASSERT_NO_FATAL_FAILURE(openWindow(c.item, c.title));
    screen().send(key::kEnter);
    ASSERT_TRUE(screen().waitFor(c.outcome, kTransferMs)) << screen().screen();
    EXPECT_EQ(results("pc.log"), std::vector<std::string>{c.result}) << home.read("pc.log");
    s.reset();
    EXPECT_EQ(batchResults(c.job, memory, c.radioArgs), std::vector<std::string>{c.result})
        << home.read("batch.log");
  }
}

// Discontinue answered after the write had already failed: the failure stands, once, and the
// window shows where the write stopped; the instructions do not come back before it.
TEST_F(Transfer, DiscontinueAnsweredAfterTheWriteFailedShowsTheFailureOnce) {
  clockRate = kFailingStepClock;
  settings = "LOG=" + home.path("pc.log") + "\n";
  ASSERT_NO_FATAL_FAILURE(run(config, patternMemory(), {"--fault", "silent:0x0100:3"}));
  ASSERT_NO_FATAL_FAILURE(openWindow('p', "Program to Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(radioAsked("w0100"));
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Is processing discontinued?")) << screen().screen();
  // The write gives up behind the question.
  ASSERT_TRUE(eventually([&] { return !results("pc.log").empty(); }, kTransferMs))
      << home.read("pc.log");
  EXPECT_EQ(results("pc.log"), std::vector<std::string>{"Failed to write in. Try again."});
  screen().send(key::kLeft);
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Failed to write in. Try again.")) << screen().screen();
  EXPECT_FALSE(shows("will start when you select")) << screen().screen();
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitGone("Failed to write in."));
  EXPECT_TRUE(screen().waitFor("Writing in data."));
  EXPECT_TRUE(screen().waitFor("Help(F1)"));
  screen().settle(300);
  EXPECT_FALSE(shows("Failed to write in.")) << screen().screen();
  EXPECT_FALSE(shows("will start when you select")) << screen().screen();
}

// The cable pulled in the middle of a block: the block fails at once, not after the waits.
TEST_F(Transfer, CablePulledFailsTheTransfer) {
  struct Case {
    char item;
    const char* title;
    const char* message;
  };
  for (const Case& c : {Case{'p', "Program to Radio", "Failed to write in. Try again."},
                        Case{'r', "Read from Radio", "Failed to read out. Try again."}}) {
    SCOPED_TRACE(c.title);
    s.reset();
    radio.stop();
    ASSERT_NO_FATAL_FAILURE(run(config, patternMemory(), {"--hangup-after", "0x0400"}));
    ASSERT_NO_FATAL_FAILURE(openWindow(c.item, c.title));
    screen().send(key::kEnter);
    ASSERT_TRUE(screen().waitFor(c.message, 5000)) << screen().screen();
    screen().send(key::kEnter);
    EXPECT_TRUE(screen().waitFor("Help(F1)"));
  }
}

}  // namespace
namespace {

// VERIFY=1: the radio is read back in the same window after the last block.
class Verify : public Transfer {
 protected:
  void SetUp() override { settings = "VERIFY=1\nLOG=" + home.path("pc.log") + "\n"; }

  std::vector<std::string> backups() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(home.path("backups"), ec))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string lastResult() const {
    std::istringstream in{home.read("pc.log")};
    std::string result;
    for (std::string l; std::getline(in, l);)
      if (l.compare(10, 7, "result ") == 0) result = l.substr(19);
    return result;
  }
};

TEST_F(Verify, MatchingReadBackEndsWithTheUsualQuestion) {
  ASSERT_NO_FATAL_FAILURE(run(config, patternMemory()));
  ASSERT_NO_FATAL_FAILURE(openWindow('p', "Program to Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Reading back to verify.", kTransferMs)) << screen().screen();
  ASSERT_TRUE(screen().waitFor("Completed writing in.", kTransferMs)) << screen().screen();
  EXPECT_TRUE(screen().waitFor("Write in another radio?"));
  std::vector<std::string> expected = kFullWrite;
  expected.insert(expected.end(), kFullRead.begin(), kFullRead.end());
  EXPECT_EQ(requests(radioLog()), expected);
  EXPECT_EQ(lastResult(), "Verified: the radio holds what was written.");
  const std::vector<std::string> saved = backups();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].substr(17), "-verify.bin");
  EXPECT_EQ(home.read("backups/" + saved[1]), radioMemory());
}

TEST_F(Verify, DamagedBlocksOrNoAnswerGiveACaution) {
  struct Case {
    std::vector<std::string> radioArgs;
    const char* first;  // lines of the box
    const char* second;
    bool readBack;  // the radio answered the read-back
  };
  const Case cases[] = {
      {{"--fault", "corrupt:0x0120"}, "Verify failed at block 0120", "(1 block differs).", true},
      {{"--handshakes", "1"},
       "The configuration was written",
       "the radio did not answer the",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    s.reset();
    radio.stop();
    ASSERT_NO_FATAL_FAILURE(run(config, patternMemory(), c.radioArgs));
    ASSERT_NO_FATAL_FAILURE(openWindow('p', "Program to Radio"));
    screen().send(key::kEnter);
    ASSERT_TRUE(screen().waitFor(c.first, 2 * kTransferMs)) << screen().screen();
    EXPECT_TRUE(screen().waitFor(c.second)) << screen().screen();
    EXPECT_TRUE(screen().waitFor("Caution")) << screen().screen();
    EXPECT_EQ(screen().screen().find("Write in another radio?"), std::string::npos);
    screen().send(key::kEnter);
    ASSERT_TRUE(screen().waitGone(c.first));
    EXPECT_TRUE(idleWithInstructions("2.Writing in data will start when you select [OK]."));
    // The radio is left as it is: no block is written again.
    std::vector<std::string> expected = kFullWrite;
    if (c.readBack) expected.insert(expected.end(), kFullRead.begin(), kFullRead.end());
    EXPECT_EQ(requests(radioLog()), expected);
  }
}

}  // namespace

namespace {

class ReadBackup : public Transfer {};

TEST_F(ReadBackup, ReadKeepsWhatTheRadioHeldOrSaysOnceWhyNot) {
  const std::string memory = imageBytes(built(configuration("160.00000", "147.00000")));
  ASSERT_NO_FATAL_FAILURE(run(config, memory));
  ASSERT_NO_FATAL_FAILURE(openWindow('r', "Read from Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Completed reading out.", kTransferMs)) << screen().screen();
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(home.path("backups"), ec))
    names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1].substr(17), "-read.bin");
  EXPECT_EQ(home.read("backups/" + names[1]), memory);
  screen().send(key::kEsc);
  ASSERT_TRUE(screen().waitGone("Read from Radio"));

  // A backup folder that cannot be made: the read still stands, a Caution says so.
  s.reset();
  radio.stop();
  home.write("plain-file", "x");
  settings = "BACKUP=" + home.path("plain-file/backups") + "\n";
  ASSERT_NO_FATAL_FAILURE(run(config, memory));
  ASSERT_NO_FATAL_FAILURE(openWindow('r', "Read from Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("The backup of what the radio", kTransferMs)) << screen().screen();
  EXPECT_TRUE(screen().waitFor("Not a directory")) << screen().screen();
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitGone("held was not saved:"));
  EXPECT_TRUE(screen().waitFor("Completed reading out."));
}

// LOG= names a log that cannot grow: the read stands, and a Caution says once that the log was
// cut.
TEST_F(ReadBackup, ALogThatCannotGrowGivesOneCaution) {
  settings = "LOG=/dev/full\n";
  ASSERT_NO_FATAL_FAILURE(run(config, patternMemory()));
  ASSERT_NO_FATAL_FAILURE(openWindow('r', "Read from Radio"));
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitFor("Completed reading out.", kTransferMs)) << screen().screen();
  screen().send(key::kEnter);  // OK closes the finished window; an Esc now would close the box
  ASSERT_TRUE(screen().waitFor("The exchange log was cut:")) << screen().screen();
  EXPECT_TRUE(screen().waitFor("/dev/full: No space left on")) << screen().screen();
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitGone("The exchange log was cut:")) << screen().screen();
  EXPECT_EQ(screen().screen().find("Read from Radio"), std::string::npos) << screen().screen();
}

// LOG= names a file that cannot be made: the command says so before any window.
TEST_F(ReadBackup, LogThatCannotBeOpenedStopsTheCommand) {
  settings = "LOG=" + home.path("no/such/pc.log") + "\n";
  ASSERT_NO_FATAL_FAILURE(run(config, patternMemory()));
  screen().send(key::alt('t'));
  screen().send("p");
  ASSERT_TRUE(screen().waitFor("The exchange log cannot be opened:")) << screen().screen();
  EXPECT_EQ(screen().screen().find("Program to Radio"), std::string::npos);
  screen().send(key::kEnter);
  ASSERT_TRUE(screen().waitGone("cannot be opened"));
  EXPECT_EQ(screen().screen().find("Program to Radio"), std::string::npos);
  EXPECT_TRUE(requests(radioLog()).empty());
}

}  // namespace
