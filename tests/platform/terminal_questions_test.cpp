/*
 * Checks how a terminal is questioned and how its replies are parsed. One test feeds raw byte
 * strings to readAnswers; the others open a pseudo-terminal pair, where the master plays the
 * terminal and the slave is the end askTerminal uses. A reply written to the master beforehand
 * waits on the slave until askTerminal reads it, and the questions it sent can then be read back
 * from the master.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/terminal_questions.h"

using namespace tessaly;

namespace {

// The first reply ends in BEL and the second in ESC backslash, so the parser has to accept both
// terminators.
const std::string kXtermColors =
    "\x1b]4;0;rgb:0000/0000/0000\x07\x1b]4;255;rgb:eeee/eeee/eeee\x1b\\";

TEST(TerminalAnswers, ReadsWhatEachKindOfTerminalSends) {
  // A cursor position report (ending in R) is what makes an answer complete. Secondary attributes
  // need three parameters: two are dropped, and of four the first three are kept, so
  // "\x1b[>1;2;3;4c" comes back as "\x1b[>1;2;3c".
  struct Case {
    const char* what;
    std::string bytes;
    std::string answerback, secondary;
    std::size_t colors;
    bool complete;
  } cases[] = {
      {"xterm", "\x1b[>41;390;0c" + kXtermColors + "\x1b[24;1R", "", "\x1b[>41;390;0c", 2, true},
      {"answerback first", "PuTTY\x1b[>0;136;0c\x1b[1;1R", "PuTTY", "\x1b[>0;136;0c", 0, true},
      {"a copy of the primary attributes", "\x1b[?1;2c\x1b[3;4R", "", "", 0, true},
      {"two parameters only", "\x1b[>1;2c\x1b[3;4R", "", "", 0, true},
      {"more than three", "\x1b[>1;2;3;4c\x1b[3;4R", "", "\x1b[>1;2;3c", 0, true},
      {"nothing", "", "", "", 0, false},
      {"cut off", "\x1b[>41;39", "", "", 0, false},
      {"colour cut off", "\x1b]4;0;rgb:00", "", "", 0, false},
      {"colour without a number", "\x1b]4;x;rgb:00\x07\x1b]4;;rgb:00\x07\x1b[1;1R", "", "", 0,
       true},
      {"noise between", "x\x1b[5n\x1b[>1;2;3c\x1bZ\x1b[1;1R", "x", "\x1b[>1;2;3c", 0, true},
  };
  for (const Case& c : cases) {
    const TerminalAnswers a = readAnswers(c.bytes);
    EXPECT_EQ(a.answerback, c.answerback) << c.what;
    EXPECT_EQ(a.secondaryAttributes, c.secondary) << c.what;
    EXPECT_EQ(a.colors.size(), c.colors) << c.what;
    EXPECT_EQ(a.complete, c.complete) << c.what;
  }
  EXPECT_EQ(readAnswers(kXtermColors).colors.at(255), "rgb:eeee/eeee/eeee");
}

class TerminalLine : public ::testing::Test {
 protected:
  int master = -1, slave = -1;
  void SetUp() override {
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios t{};
    tcgetattr(slave, &t);
    // Without raw mode a reply with no newline would stay in the line buffer, and its echo would
    // mix with the questions that asked() reads.
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
  }
  void TearDown() override {
    close(master);
    close(slave);
  }
  std::string asked() {
    char buf[256];
    // Blocks while nothing has been sent, so call it only after askTerminal.
    const ssize_t n = read(master, buf, sizeof buf);
    return n > 0 ? std::string(buf, std::size_t(n)) : std::string{};
  }
};

TEST_F(TerminalLine, AsksEverythingAtOnceAndStopsAtTheClosingAnswer) {
  const std::string reply = "\x1b[>1;2;3c\x1b]4;0;rgb:1/2/3\x07\x1b[1;1R";
  ASSERT_EQ(write(master, reply.data(), reply.size()), ssize_t(reply.size()));
  // The wait is far longer than the test may take: only the closing answer ends it early.
  const TerminalAnswers a = askTerminal(slave, slave, {}, 60000);
  EXPECT_TRUE(a.complete);
  EXPECT_EQ(a.secondaryAttributes, "\x1b[>1;2;3c");
  EXPECT_EQ(a.colors.at(0), "rgb:1/2/3");
  EXPECT_EQ(asked(),
            "\x05\x1b[>c\x1b]4;0;?\x07\x1b]4;255;?\x07\x1b]4;87;?\x07\x1b]4;15;?\x07\x1b[6n");
}

TEST_F(TerminalLine, SkipsWhatNeedNotBeAskedAndGivesUpOnSilence) {
  const TerminalAnswers a = askTerminal(slave, slave, {false, false}, 20);
  EXPECT_FALSE(a.complete);
  EXPECT_TRUE(a.answerback.empty() && a.secondaryAttributes.empty() && a.colors.empty());
  EXPECT_EQ(asked(), "\x05\x1b[6n");
}

TEST_F(TerminalLine, WaitsLongerOnASlowSerialLine) {
  const int fast = answerWaitMs(slave);
  termios t{};
  tcgetattr(slave, &t);
  cfsetospeed(&t, B9600);
  tcsetattr(slave, TCSANOW, &t);
  EXPECT_GT(answerWaitMs(slave), fast + 50);
  // A descriptor that is no terminal has no speed to read and gets the same wait as the fast line.
  EXPECT_EQ(answerWaitMs(-1), fast);
}

}  // namespace
