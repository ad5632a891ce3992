// The Print command on the real program: the form's rules, the choices it keeps, and what
// reaches the printer (a file named by PRN= in the settings file).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/kve_data.h"
#include "screen/program_driver.h"
#include "data/value_lists.h"

namespace tessaly {
namespace {

using screen::ScreenSession;
namespace key = screen::key;

template <std::size_t N>
void put(char (&field)[N], const char* s) {
  std::snprintf(field, N, "%s", s);
}

std::string golden(const std::string& name) {
  std::ifstream in(std::string(TESSALY_SOURCE_DIR) + "/tests/report/golden/" + name,
                   std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The configuration every_value_text.txt was printed from (channels 0 and 1, both sections, no
// file name: the program starts on its defaults file).
TKVEData everyValueConfiguration() {
  TKVEData d;
  put(d.commonData.cloningChannel.rxFrequency, "145.00000");
  ChannelData& a = d.systemData.channel[0];
  put(a.rxFrequency, "145.00000");
  a.rxToneType = kToneDcs;
  a.rxToneCode = 5;
  a.txToneType = kToneCtcss;
  a.txToneCode = 49;
  a.optionalFeature.txInhibitTimer = 60;
  a.optionalFeature.txTimeoutTimer = 2;
  a.optionalFeature.talkAroundType = 1;
  a.optionalFeature.txHoldTime = 3;
  a.toneLockout = 2;
  a.aniTransmitSequence = 3;
  a.selectiveCallType = 2;
  ChannelData& b = d.systemData.channel[1];
  b.rxChannelStep = 2;
  b.optionalFeature.txInhibitTimer = 1;
  return d;
}

// The program on a defaults file holding that configuration, printing to prn (a file in its
// folder).
struct PrintProgram : screen::ProgramDriver {
  explicit PrintProgram(const std::string& prn = "printer.out") {
    EXPECT_TRUE(writeDefaults(everyValueConfiguration()));
    writeSettings("PRN=" + home.path(prn) + "\n");
    EXPECT_TRUE(start()) << s->screen();
  }
};

// Foreground colour where text first shows on the screen (-2 when it is not there).
int fgOf(const ScreenSession& s, const std::string& text) {
  const auto [r, c] = s.where(text);
  return r ? s.fg(r, c) : -2;
}

// The form hears its controls a loop turn after the key, so what it enables shows a little later.
template <class Pred>
bool eventually(ScreenSession& s, Pred pred) {
  for (int i = 0; i < 100; ++i, s.settle(20, 20))
    if (pred()) return true;
  return false;
}

bool greyed(ScreenSession& s, const std::string& text, int greyFg) {
  return eventually(s, [&] { return fgOf(s, text) == greyFg; });
}

bool active(ScreenSession& s, const std::string& text, int greyFg) {
  return eventually(s, [&] { return fgOf(s, text) != greyFg && fgOf(s, text) != -2; });
}

// Shown now or soon: the screen is written a little after the key.
bool shows(ScreenSession& s, const std::string& text) { return s.waitFor(text, 2000); }

// A key typed at once after a focus change can be lost on its way in; give the change a moment.
void move(ScreenSession& s, const char* k) {
  s.send(k);
  s.settle(150);
}

void openPrint(ScreenSession& s) {
  s.send(key::alt('f'));
  s.send("p");
  ASSERT_TRUE(s.waitFor("From :"));
  s.settle(150);
}

// From the check boxes (with "All"): choose "Channel", type the first channel, then Enter
// through To and OK.
void printChannelsFrom(ScreenSession& s, const std::string& first) {
  const int grey = fgOf(s, "From :");
  move(s, key::kTab);
  s.send(key::kDown);
  ASSERT_TRUE(active(s, "From :", grey));
  move(s, key::kTab);
  s.send(first);
  for (int i = 0; i < 3; ++i) move(s, key::kEnter);
}

TEST(PrintCommand, FormEnablesChannelModeAndRangeAndPrintsTheChosenChannels) {
  PrintProgram h;
  ScreenSession& s = h.screen();
  openPrint(s);
  const int grey = fgOf(s, "From :");
  ASSERT_TRUE(active(s, "All", grey));
  EXPECT_TRUE(greyed(s, "To   :", grey));
  EXPECT_TRUE(shows(s, "[X] Common Data")) << s.screen();
  EXPECT_TRUE(shows(s, "[X] System Data"));
  EXPECT_TRUE(shows(s, "(\u2022) All"));

  s.send(key::kDown);
  s.send(" ");  // System Data off: no channel mode, no range
  EXPECT_TRUE(shows(s, "[ ] System Data")) << s.screen();
  EXPECT_TRUE(greyed(s, "All", grey));
  EXPECT_TRUE(greyed(s, "Channel", grey));
  s.send(" ");  // on again: the mode comes back, the range stays off with "All"
  EXPECT_TRUE(active(s, "All", grey));
  EXPECT_TRUE(greyed(s, "From :", grey));

  move(s, key::kTab);
  s.send(key::kDown);  // "Channel"
  EXPECT_TRUE(active(s, "From :", grey));
  EXPECT_TRUE(active(s, "To   :", grey));
  move(s, key::kTab);
  s.send("7");
  move(s, key::kBackTab);
  s.send(key::kUp);  // "All" again: the range goes off and keeps its text
  EXPECT_TRUE(greyed(s, "From :", grey));
  EXPECT_TRUE(shows(s, "From :   7")) << s.screen();

  // Channels 1 to 0, both sections; Enter walks From, To and presses OK.
  s.send(key::kDown);
  ASSERT_TRUE(active(s, "From :", grey));
  move(s, key::kTab);
  s.send("1");
  for (int i = 0; i < 3; ++i) move(s, key::kEnter);
  ASSERT_TRUE(s.waitGone("From :")) << s.screen();
  EXPECT_EQ(h.home.read("printer.out"), golden("every_value_text.txt"));
}

// Keys typed in one burst: each reaches the control the key before it moved the focus to.
TEST(PrintCommand, KeysTypedAheadOfAFocusChangeReachTheNextControl) {
  PrintProgram h;
  ScreenSession& s = h.screen();
  openPrint(s);
  const int grey = fgOf(s, "From :");
  move(s, key::kTab);
  s.send(key::kDown);  // "Channel"
  ASSERT_TRUE(active(s, "To   :", grey));
  s.send("\t3\r5");
  EXPECT_TRUE(shows(s, "From :   3")) << s.screen();
  EXPECT_TRUE(shows(s, "To   :   5")) << s.screen();
}

TEST(PrintCommand, CancelKeepsTheChoicesOfTheLastOk) {
  PrintProgram h;
  ScreenSession& s = h.screen();
  openPrint(s);
  const int grey = fgOf(s, "From :");
  s.send(key::kDown);
  s.send(" ");  // Common Data only
  ASSERT_TRUE(greyed(s, "All", grey));
  move(s, key::kTab);  // past the greyed controls to OK
  s.send(key::kEnter);
  ASSERT_TRUE(s.waitGone("From :"));
  const std::string printed = h.home.read("printer.out");
  EXPECT_NE(printed.find("Common Data"), std::string::npos);
  EXPECT_EQ(printed.find("System Data"), std::string::npos);

  openPrint(s);
  EXPECT_TRUE(shows(s, "[ ] System Data")) << s.screen();
  s.send(key::kDown);
  s.send(" ");
  EXPECT_TRUE(shows(s, "[X] System Data"));
  s.send(key::kEsc);
  ASSERT_TRUE(s.waitGone("From :"));
  EXPECT_EQ(h.home.read("printer.out"), printed);

  openPrint(s);
  EXPECT_TRUE(shows(s, "[ ] System Data")) << s.screen();
  EXPECT_TRUE(shows(s, "[X] Common Data"));
}

TEST(PrintCommand, UnreachablePrinterAsksRetryOrCancel) {
  PrintProgram h("spool/printer.out");
  ScreenSession& s = h.screen();
  openPrint(s);
  printChannelsFrom(s, "1");
  ASSERT_TRUE(s.waitFor("Device access error")) << s.screen();
  EXPECT_TRUE(shows(s, "Enter Retry  Esc Cancel"));
  std::filesystem::create_directory(h.home.path("spool"));
  s.send(key::kEnter);  // Retry
  ASSERT_TRUE(s.waitGone("Device access error"));
  s.settle();
  EXPECT_EQ(s.screen().find("Printing stopped."), std::string::npos);
  EXPECT_EQ(h.home.read("spool/printer.out"), golden("every_value_text.txt"));

  std::filesystem::remove_all(h.home.path("spool"));
  openPrint(s);
  for (int i = 0; i < 5; ++i) move(s, key::kEnter);  // the last choices: Enter walks to OK
  ASSERT_TRUE(s.waitFor("Device access error")) << s.screen();
  s.send(key::kEsc);  // Cancel: before the first byte
  ASSERT_TRUE(s.waitFor("Nothing was printed.")) << s.screen();
  EXPECT_EQ(s.screen().find("Pages already sent"), std::string::npos) << s.screen();
  EXPECT_FALSE(h.home.exists("spool/printer.out"));
  s.send(key::kEnter);
  EXPECT_TRUE(s.waitGone("Nothing was printed."));
}

}  // namespace
}  // namespace tessaly
