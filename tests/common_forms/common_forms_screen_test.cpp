// The Common Data and Cloning Channel forms, driven on the real program. Results are checked
// by saving the data file and comparing its bytes with what TKVEData writes for the expected
// configuration.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "data/kve_data.h"
#include "screen/program_driver.h"

namespace {

using screen::difference;
using screen::ProgramDriver;
using screen::ScreenSession;
namespace key = screen::key;
using tessaly::TKVEData;

// Parts of the messages that fit on one line of the box.
const char kCodeLength[] = "up by 8 digits.";
const char kCodeMissing[] = "Kill Code is not set";
const char kInvalid[] = "This channel is invalid.";

// Screen rows of the Cloning Channel form's fields.
constexpr int kRxRow = 9, kTxRow = 10, kRfIfRow = 11, kSeparationRow = 12, kMpuRow = 13;

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The program with the two forms' ways in.
class CommonForms : public ::testing::Test, public ProgramDriver {
 protected:
  // defaults: a configuration the program starts with (its defaults file), or none.
  void run(const TKVEData* defaults = nullptr) {
    if (defaults) {
      ASSERT_TRUE(writeDefaults(*defaults));
    }
    ScreenSession::Options o;
    o.cwd = home.dir();
    ASSERT_TRUE(start(o));
  }
  void openCommon() {
    menu('e', "c");
    ASSERT_TRUE(s->waitFor("DTMF Memory"));
  }
  void openCloning() {
    s->send(key::alt('c'));
    ASSERT_TRUE(s->waitFor("Cloning Channel"));
  }
  // Shows the message, dismisses it and waits until it is gone.
  void expectMessage(const char* text) { ASSERT_TRUE(answer(text)) << s->screen(); }
};

TEST_F(CommonForms, OkOnResetDefaultsWritesTheGoldenResetFile) {
  run();
  openCommon();
  for (const char* shown : {"[X] (X:Enable)", "Normal", "000", "250 msec", "1000 msec", "Disable"})
    EXPECT_TRUE(s->waitFor(shown, 500)) << shown;
  // Shift+Tab from Rotary Beep reaches Cloning, then Help, Cancel and OK; Enter presses OK.
  send(key::kBackTab, 4);
  s->send(key::kEnter);
  ASSERT_TRUE(s->waitGone("DTMF Memory"));

  std::string golden = readFile(TESSALY_SOURCE_DIR "/tests/data/golden/reset.dat");
  const auto first = golden.find("\r\n") + 2;
  golden.replace(first, golden.find("\r\n", first) - first, home.dir());
  EXPECT_EQ(difference(golden, saveAs("OUT.DAT")), "");
}

TEST_F(CommonForms, FocusOrdersAndDtmfTyping) {
  run();
  openCommon();
  s->send(key::kTab);      // Rotary Beep -> DTMF Memory 0
  s->send("ab 1");         // capitals; the blank is a pause
  s->send(key::kBackTab);  // -> Rotary Beep
  s->send(key::kDown);     // -> Key Beep
  s->send(" ");            // Key Beep off
  send(key::kTab, 11);     // Key Beep -> DTMF Memory 6 along the rows
  s->send("6");
  s->send(key::kTab);  // -> DTMF Memory 7
  s->send("7");
  send(key::kTab, 7);  // -> ANI Access Code
  s->send("1");
  s->send(key::kEnter);  // -> ANI Disconnect Code
  s->send("2");
  s->send(key::kEnter);  // -> OTAK Code
  s->send("1234 5678");  // no pause in this code
  s->send(key::alt('o'));
  ASSERT_TRUE(s->waitGone("DTMF Memory")) << s->screen();

  TKVEData want;
  want.commonData.keyBeep = 0;
  std::strcpy(want.commonData.dtmfMemory[0], "AB 1");
  std::strcpy(want.commonData.dtmfMemory[6], "6");
  std::strcpy(want.commonData.dtmfMemory[7], "7");
  std::strcpy(want.commonData.aniAccessCode, "1");
  std::strcpy(want.commonData.aniDisconnectCode, "2");
  std::strcpy(want.commonData.otakCode, "12345678");
  EXPECT_EQ(difference(expected(want), saveAs("OUT.DAT")), "");
}

// Two boxes in a row from one control, with no focus change between them: the form stays on
// screen and keeps the keys.
TEST_F(CommonForms, SecondBoxFromTheSameControlGivesTheFormBack) {
  run();
  openCommon();
  send(key::kDown, 6);  // Rotary Beep -> DCS Polarity
  for (int i = 0; i < 3; ++i) {
    s->send(key::kRight);
    ASSERT_TRUE(s->waitFor("Do you still want to change?")) << i << s->screen();
    s->send(key::kEnter);  // Cancel
    ASSERT_TRUE(s->waitGone("Do you still want to change?")) << s->screen();
    s->settle();
    EXPECT_TRUE(s->waitFor("DTMF Memory", 500)) << i << s->screen();
    EXPECT_TRUE(s->waitFor("DCS Polarity", 500)) << i << s->screen();
  }
}

TEST_F(CommonForms, OtakCodeMustHaveEightCharacters) {
  run();
  openCommon();
  send(key::kBackTab, 5);  // -> OTAK
  s->send(key::kRight);    // Enable
  s->send(key::alt('o'));
  expectMessage(kCodeMissing);  // the focus is now on the OTAK Code
  s->send("1234");
  s->send(key::kTab);
  expectMessage(kCodeLength);  // on leaving, and the focus comes back
  s->send("8765");
  s->send(key::alt('o'));
  expectMessage(kCodeLength);  // and on OK; the cursor stays where it was
  send(key::kBackspace, 4);
  s->send("12345678");
  s->send(key::alt('o'));
  ASSERT_TRUE(s->waitGone("DTMF Memory")) << s->screen();

  TKVEData want;
  want.commonData.otak = 1;
  std::strcpy(want.commonData.otakCode, "12345678");
  EXPECT_EQ(difference(expected(want), saveAs("OUT.DAT")), "");
}

TEST_F(CommonForms, ExitIsRefusedWhileTheFormIsOpen) {
  run();
  openCommon();
  s->send(key::kAltX);
  EXPECT_EQ(s->waitExit(300), -2);
  EXPECT_TRUE(s->waitFor("DTMF Memory"));
  s->send(key::kEsc);
  ASSERT_TRUE(s->waitGone("DTMF Memory"));
  s->send(key::kAltX);
  EXPECT_EQ(s->waitExit(), 0);
}

TEST_F(CommonForms, CloningChannelOfABlankChannelKeepsItsBlankValues) {
  run();
  openCommon();
  openCloning();
  send(key::kDown, 2);   // RX Frequency -> TX Frequency -> RF IF
  s->send(key::kRight);  // Lower
  s->send(key::kDown);
  expectMessage(kInvalid);
  s->send(key::kRight);  // the focus is back on RF IF: Upper again
  EXPECT_TRUE(rowShows(kRfIfRow, "Upper")) << s->screen();
  s->send(key::kDown);  // now the focus moves on
  EXPECT_FALSE(s->waitFor(kInvalid, 300));
  s->send(key::kEsc);
  ASSERT_TRUE(s->waitGone("Cloning Channel"));
}

TEST_F(CommonForms, CloningChannelEditing) {
  run();
  openCommon();
  openCloning();
  s->send("14501000");   // RX Frequency
  s->send(key::kTab);    // -> RX Channel Step
  send(key::kRight, 3);  // 12.5kHz re-snaps the RX Frequency
  EXPECT_TRUE(rowShows(kRxRow, "145.00000")) << s->screen();
  // Fill the channel, then clear the RX Frequency: the whole channel goes blank.
  // Shift+Tab back to RX Frequency; Enter moves on like Down.
  keys({key::kBackTab, key::kEnter, "15000000", key::kDown, key::kRight, key::kDown, key::kRight,
        key::kDown, " "});
  EXPECT_TRUE(rowShows(kTxRow, "150.00000")) << s->screen();
  EXPECT_TRUE(rowShows(kRfIfRow, "Lower")) << s->screen();
  send(key::kUp, 4);  // -> RX Frequency
  s->send("00000000");
  s->send(key::kDown);
  EXPECT_TRUE(rowShows(kRxRow, "000.00000")) << s->screen();
  EXPECT_TRUE(rowShows(kTxRow, "000.00000")) << s->screen();
  EXPECT_TRUE(rowShows(kRfIfRow, "Upper")) << s->screen();
  EXPECT_TRUE(rowShows(kSeparationRow, "Wide")) << s->screen();
  EXPECT_TRUE(rowShows(kRxRow, "5.00kHz")) << s->screen();
  EXPECT_EQ(s->find(kMpuRow, "[X]"), 0) << s->screen();

  // Set it up again; OK there and Cancel in Common Data changes nothing.
  send(key::kUp, 1);  // -> RX Frequency
  s->send("14500000");
  s->send(key::alt('o'));
  ASSERT_TRUE(s->waitGone("Cloning Channel"));
  s->send(key::kEsc);
  ASSERT_TRUE(s->waitGone("DTMF Memory"));
  EXPECT_EQ(difference(expected(TKVEData{}), saveAs("SAME.DAT")), "");

  // OK in both forms stores it.
  openCommon();
  openCloning();
  s->send("14500000");
  s->send(key::kTab);
  send(key::kRight, 3);
  s->send(key::alt('o'));
  ASSERT_TRUE(s->waitGone("Cloning Channel"));
  s->send(key::alt('o'));
  ASSERT_TRUE(s->waitGone("DTMF Memory"));
  TKVEData want;
  std::strcpy(want.commonData.cloningChannel.rxFrequency, "145.00000");
  want.commonData.cloningChannel.rxChannelStep = 3;
  EXPECT_EQ(difference(expected(want), saveAs("OUT.DAT")), "");
}

TEST_F(CommonForms, StoredBlankCloningChannelWithAStepIsRefusedOnOk) {
  TKVEData stored;
  stored.commonData.cloningChannel.txChannelStep = 2;
  run(&stored);
  openCommon();
  openCloning();
  s->send(key::alt('o'));
  expectMessage(kInvalid);
  send(key::kLeft, 2);  // the focus is on TX Channel Step: back to 5.00kHz
  s->send(key::alt('o'));
  ASSERT_TRUE(s->waitGone("Cloning Channel")) << s->screen();
  s->send(key::alt('o'));
  ASSERT_TRUE(s->waitGone("DTMF Memory"));
  EXPECT_EQ(difference(expected(TKVEData{}), saveAs("OUT.DAT")), "");
}

}  // namespace
