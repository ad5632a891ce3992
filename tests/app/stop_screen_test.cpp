// The program stopped from outside (kill, a hang-up, an interrupt sent to it) and a write past
// the file size limit: the terminal comes back as Exit leaves it, and no edit is lost.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/kve_data.h"
#include "radio_process/radio_process.h"
#include "screen/program_driver.h"

namespace {

using screen::difference;
using screen::ProgramDriver;
using screen::ScreenSession;
namespace key = screen::key;
using tessaly::TKVEData;

// Cursor keys and keypad back in their normal mode: the last words of the toolkit's way out,
// after mouse reports and the rest (which the emulator follows only in part).
constexpr const char kKeypadReset[] = "\x1b[?1l\x1b>";

class StopScreen : public ::testing::Test, public ProgramDriver {
 protected:
  void SetUp() override { ASSERT_TRUE(writeDefaults(TKVEData{})); }
  void run(ScreenSession::Options o) { ASSERT_TRUE(start(o)) << s->screen(); }
  void run() { run(inHome()); }
  void openCommon() {
    menu('e', "c");
    ASSERT_TRUE(s->waitFor("DTMF Memory")) << s->screen();
  }
  // The names of the recovery files in the private folder.
  std::vector<std::string> recoveryFiles() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(home.dir())) {
      const std::string name = e.path().filename().string();
      if (name.rfind("zq481-recovered-", 0) == 0) names.push_back(name);
    }
    return names;
  }
  // The terminal as Exit leaves it; "" when it is.
  std::string terminalLeftWrong() const {
    std::string wrong;
    if (!s->echoAndLines()) wrong += " echo or line editing off;";
    if (!s->cursorVisible()) wrong += " cursor hidden;";
    if (s->altScreen()) wrong += " alternate screen;";
    if (s->lastOutput().find(kKeypadReset) == std::string::npos) wrong += " keypad mode kept;";
    return wrong;
  }
};

TEST_F(StopScreen, ASignalRestoresTheTerminalAndKeepsTheEdits) {
  // What the open Common Data form holds beyond the edit confirmed before.
  enum class Pending { passes, refused, passesUnderCloning };
  struct Case {
    int signal;
    int status;
    Pending pending;
  };
  const Case cases[] = {
      {SIGTERM, 143, Pending::passes},
      {SIGHUP, 129, Pending::refused},
      {SIGINT, 130, Pending::passesUnderCloning},
      {SIGQUIT, 131, Pending::refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    for (const std::string& name : recoveryFiles()) std::filesystem::remove(home.path(name));
    std::filesystem::remove(home.path("CHECK.DAT"));
    run();
    openCommon();
    s->send(key::kTab);  // Rotary Beep -> DTMF Memory 0
    s->send("12");
    s->send(key::alt('o'));
    ASSERT_TRUE(s->waitGone("DTMF Memory")) << s->screen();
    openCommon();
    TKVEData want;
    std::strcpy(want.commonData.dtmfMemory[0], "12");
    if (c.pending == Pending::refused) {
      send(key::kBackTab, 5);  // -> OTAK: enabled without a code, OK refuses it
      s->send(key::kRight);
    } else {
      send(key::kTab, 3);  // -> DTMF Memory 1
      s->send("34");
      std::strcpy(want.commonData.dtmfMemory[1], "34");
    }
    if (c.pending == Pending::passesUnderCloning) {
      s->send(key::alt('c'));
      ASSERT_TRUE(s->waitFor("Cloning Channel")) << s->screen();
    }

    kill(s->pid(), c.signal);
    ASSERT_EQ(s->waitExit(5000), c.status) << s->screen();
    EXPECT_EQ(terminalLeftWrong(), "");
    const std::vector<std::string> files = recoveryFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(difference(expected(want), home.read(files[0])), "");
    // Told on the screen the program gave back.
    EXPECT_TRUE(s->waitFor("unsaved changes saved in " + home.path(files[0]).substr(0, 40)))
        << s->screen();

    // File > Open takes it as any data file.
    run();
    menu('f', "o");
    ASSERT_TRUE(s->waitFor("Open a File")) << s->screen();
    s->send(files[0]);
    s->send(key::kEnter);
    ASSERT_TRUE(s->waitGone("Open a File")) << s->screen();
    EXPECT_EQ(difference(expected(want), saveAs("CHECK.DAT")), "");
    EXPECT_EQ(quit(), 0);
  }
}

TEST_F(StopScreen, NothingChangedSinceTheOpenLeavesNoFile) {
  TKVEData sample;
  std::strcpy(sample.commonData.pagingIdCode, "123");
  ASSERT_EQ(sample.write(home.path("SAMPLE.DAT")), 1);
  run();
  menu('f', "o");
  ASSERT_TRUE(s->waitFor("Open a File"));
  s->send("SAMPLE.DAT");
  s->send(key::kEnter);
  ASSERT_TRUE(s->waitGone("Open a File"));
  // A form confirmed without a change.
  openCommon();
  s->send(key::alt('o'));
  ASSERT_TRUE(s->waitGone("DTMF Memory"));
  kill(s->pid(), SIGTERM);
  ASSERT_EQ(s->waitExit(5000), 143);
  EXPECT_EQ(terminalLeftWrong(), "");
  EXPECT_TRUE(recoveryFiles().empty());
}

TEST_F(StopScreen, AStopDuringSaveAsDialogKeepsTheEditsAndClosesTheDialogs) {
  run();
  openCommon();
  s->send(key::kTab);
  s->send("5");
  s->send(key::alt('o'));
  ASSERT_TRUE(s->waitGone("DTMF Memory"));
  menu('f', "a");
  ASSERT_TRUE(s->waitFor("Save a File")) << s->screen();
  kill(s->pid(), SIGTERM);
  ASSERT_EQ(s->waitExit(5000), 143) << s->screen();
  EXPECT_EQ(terminalLeftWrong(), "");
  TKVEData want;
  std::strcpy(want.commonData.dtmfMemory[0], "5");
  const std::vector<std::string> files = recoveryFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(difference(expected(want), home.read(files[0])), "");
}

TEST_F(StopScreen, AStopDuringATransferCutsItShort) {
  tessaly::TRadioProcess radio{screen::builtRadio()};
  // At the wire's real pace a whole read takes seconds.
  ASSERT_TRUE(
      radio.start({"--link", home.path("radio"), "--pace", "--log", home.path("radio.log")}));
  writeSettings("COM1=" + home.path("radio") + "\nBACKUP=off\n");
  run();
  menu('t', "r");
  ASSERT_TRUE(s->waitFor("Read from Radio")) << s->screen();
  ASSERT_TRUE(s->waitFor("2."));
  s->send(key::kEnter);
  ASSERT_TRUE(s->waitFor("Reading out data.")) << s->screen();
  kill(s->pid(), SIGTERM);
  ASSERT_EQ(s->waitExit(5000), 143) << s->screen();
  EXPECT_EQ(terminalLeftWrong(), "");
  EXPECT_TRUE(recoveryFiles().empty()) << "a read cut short changes nothing";
  const std::string log = home.read("radio.log");
  std::size_t reads = 0;
  for (std::size_t at = log.find("  read "); at != std::string::npos;
       at = log.find("  read ", at + 1))
    ++reads;
  EXPECT_LT(reads, 128u) << log;
}

TEST_F(StopScreen, ASaveBeyondTheFileSizeLimitFailsWithItsMessage) {
  TKVEData old;
  std::strcpy(old.commonData.pagingIdCode, "123");
  old.directory = home.dir();
  ASSERT_EQ(old.write(home.path("OLD.DAT")), 1);
  const std::string before = home.read("OLD.DAT");
  ScreenSession::Options o = inHome();
  o.fileSizeLimit = 512;  // a data file is several times that
  run(o);
  menu('f', "o");
  ASSERT_TRUE(s->waitFor("Open a File"));
  s->send("OLD.DAT");
  s->send(key::kEnter);
  ASSERT_TRUE(s->waitGone("Open a File"));
  openCommon();
  s->send(key::kTab);
  s->send("7");
  s->send(key::alt('o'));
  ASSERT_TRUE(s->waitGone("DTMF Memory"));
  menu('f', "s");
  ASSERT_TRUE(answer("Writing on to the previously")) << s->screen();
  ASSERT_TRUE(s->waitFor("Unable to write in file.")) << s->screen();
  s->send(key::kEnter);
  ASSERT_TRUE(s->waitGone("Unable to write in file."));
  EXPECT_EQ(home.read("OLD.DAT"), before);
  EXPECT_EQ(quit(), 0);
  EXPECT_EQ(terminalLeftWrong(), "");
}

}  // namespace
