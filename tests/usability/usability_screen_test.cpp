// What a new user meets first: menu keys, the status line, the caption, where boxes stand, a
// terminal that is too small, the text cursor and the colours of 16-colour terminals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/kve_data.h"
#include "screen/screen_session.h"

namespace {

using screen::ProgramHome;
using screen::ScreenSession;
namespace key = screen::key;

class Usability : public ::testing::Test {
 protected:
  ProgramHome home{ZQ481_PATH};
  std::unique_ptr<ScreenSession> s;

  void start(int cols = 80, int rows = 25, const std::string& term = "", bool probes = true) {
    ScreenSession::Options o;
    o.answerProbes = probes;
    o.args = {"--no-terminal-data-request"};
    o.cols = cols;
    o.rows = rows;
    if (!term.empty()) o.env["TERM"] = term;
    s = std::make_unique<ScreenSession>(home.program(), o);
    if (cols >= 80 && rows >= 25) {
      ASSERT_TRUE(s->waitFor("File(F)")) << s->screen();
    }
  }
  void quit() {
    s->send(key::kAltX);
    EXPECT_EQ(s->waitExit(), 0) << s->screen();
  }
  void withHelpFile() {
    std::ifstream f(ZQ481_BUILT_HELP, std::ios::binary);
    home.write("zq481.H16", std::string(std::istreambuf_iterator<char>(f), {}));
  }
  void writeData(const std::string& name) {
    tessaly::TKVEData d;
    ASSERT_EQ(d.write(home.path(name)), 1) << name;
  }
  // Esc until no menu is open (a lone Esc needs its time-out, so only as many as needed).
  void closeMenus() {
    for (int i = 0; i < 3 && s->screen().find("┌") != std::string::npos; ++i) s->send(key::kEsc);
    s->send(key::kEsc);
  }
  // The 1-based row on which text first stands, or 0.
  int rowOf(const std::string& text) const { return s->where(text).first; }
  // The screen's words in reading order, joined by single blanks.
  std::string words() const {
    std::istringstream in(s->screen());
    std::string w, all;
    while (in >> w) all += (all.empty() ? "" : " ") + w;
    return all;
  }
};

// A highlighted title's letter opens its menu, as Alt with the letter does; the arrows go on
// working from there.
TEST_F(Usability, MenuBarTitlesOpenByTheirLetter) {
  start();
  struct Case {
    std::vector<std::string> keys;
    const char* shows;
  };
  const Case cases[] = {
      {{key::kF10, "f"}, "Exit(X)     Alt-X"},
      {{key::kF10, "E"}, "System Data(S)"},
      {{key::kF10, key::kRight, "t"}, "Read from Radio(R)"},
      {{key::kF10, "o"}, "Default Directory(D)"},
      {{key::kF10, "h"}, "Usage of Help(U)"},
      {{key::kF10, "f", key::kRight}, "System Data(S)"},
      {{key::kF10, "e", key::kLeft}, "Exit(X)     Alt-X"},
  };
  for (const Case& c : cases) {
    for (const std::string& k : c.keys) s->send(k);
    EXPECT_TRUE(s->waitFor(c.shows)) << c.keys[1] << "\n" << s->screen();
    closeMenus();
    EXPECT_TRUE(s->waitGone(c.shows)) << s->screen();
  }
  // A letter no title has leaves the bar as it is.
  s->send(key::kF10);
  s->send("z");
  s->send(key::kDown);
  EXPECT_TRUE(s->waitFor("Exit(X)")) << s->screen();
  closeMenus();
  quit();
}

// F1 on a highlighted title explains that menu.
TEST_F(Usability, F1OnAMenuTitleShowsThatMenusTopic) {
  withHelpFile();
  start();
  const char* topics[] = {"Help - File menu", "Help - Edit menu", "Help - Transfer menu",
                          "Help - Options menu", "Help - Help menu"};
  for (int n = 0; n < 5; ++n) {
    s->send(key::kF10);
    for (int i = 0; i < n; ++i) s->send(key::kRight);
    s->send(key::kF1);
    EXPECT_TRUE(s->waitFor(topics[n])) << s->screen();
    s->send(key::kEsc);
    EXPECT_TRUE(s->waitGone(topics[n])) << s->screen();
    closeMenus();
  }
  quit();
}

// "~F1~ Help": the key in the highlight colour, a blank, the text; also after a menu was open
// and with a hint beside it.
TEST_F(Usability, StatusLineShowsTheF1KeyThenABlankThenHelp) {
  start();
  auto check = [&](const char* when) {
    ASSERT_EQ(s->row(25).substr(0, 9), " F1 Help ") << when;
    EXPECT_EQ(s->fg(25, 2), s->fg(25, 3)) << when;
    EXPECT_NE(s->fg(25, 2), s->fg(25, 5)) << when << ": F1 is not highlighted";
    EXPECT_EQ(s->bg(25, 4), s->bg(25, 5)) << when;
  };
  check("at start");
  s->send(key::alt('f'));
  ASSERT_TRUE(s->waitFor("│ Making a new KVE data.")) << s->screen();
  check("with a hint");
  closeMenus();
  s->settle();
  check("after the menu");
  quit();
}

// The key reads " F1 Help" on the bottom line at every size the terminal takes meanwhile,
// taller or wider than at start and back.
TEST_F(Usability, StatusKeyKeepsItsBlankWhenTheTerminalIsResized) {
  start();
  struct Size {
    int cols, rows;
  };
  for (const Size& z : {Size{81, 25}, Size{80, 30}, Size{100, 30}, Size{120, 40}, Size{80, 25}}) {
    const std::string size = std::to_string(z.cols) + "x" + std::to_string(z.rows);
    s->resize(z.cols, z.rows);
    s->settle();
    EXPECT_EQ(s->row(z.rows).substr(0, 9), " F1 Help ") << size << "\n" << s->screen();
    EXPECT_EQ(s->bg(z.rows, 4), s->bg(z.rows, 5)) << size;
  }
  quit();
}

// The caption is measured in columns: double-width names stay on the menu bar line, cut to its
// 12 columns, a character that would stick out is left off.
TEST_F(Usability, CaptionCountsColumnsOfWideCharacters) {
  struct Case {
    const char* file;
    const char* shown;  // the 12 columns as the terminal shows them
  };
  const Case cases[] = {
      {"無線機.DAT", "無線機.DAT  "},
      {"無線機無線機無線機.DAT", "無線機無線機"},
      {"A無線機無線機.DAT", "A無線機無線 "},
  };
  for (const Case& c : cases) writeData(c.file);
  start();
  const std::string menuLine = s->row(1).substr(0, 68);
  const std::string desktopLine = s->row(2);
  for (const Case& c : cases) {
    s->send(key::alt('f'));
    ASSERT_TRUE(s->waitFor("Exit(X)"));
    s->send("o");
    ASSERT_TRUE(s->waitFor("Open a File")) << s->screen();
    s->send(c.file);
    s->send(key::kEnter);
    ASSERT_TRUE(s->waitGone("Open a File")) << s->screen();
    s->settle();
    EXPECT_EQ(s->row(1), menuLine + c.shown) << c.file;
    EXPECT_EQ(s->find(1, c.shown), 69) << c.file;
    EXPECT_EQ(s->row(2), desktopLine) << c.file;
  }
  quit();
}

// Message boxes: top = (desktop height - 12) / 2 on the whole screen, left = (width - 40) / 2;
// the message stands at (3, 2) in the box and the title on its first row.
TEST_F(Usability, MessageBoxesStandWhereTheScreenCentresThem) {
  struct Case {
    int cols, rows;
    int top, left;  // 0-based screen coordinates of the box
  };
  for (const Case& c : {Case{80, 25, 5, 20}, Case{81, 26, 6, 20}, Case{100, 30, 8, 30}}) {
    start(c.cols, c.rows);
    s->send(key::alt('f'));
    ASSERT_TRUE(s->waitFor("Exit(X)"));
    s->send("n");
    ASSERT_TRUE(s->waitFor("Deleting the Editing data.")) << s->screen();
    const int textRow = rowOf("Deleting the Editing data.");
    EXPECT_EQ(textRow, c.top + 2 + 1) << c.cols << "x" << c.rows << "\n" << s->screen();
    EXPECT_EQ(s->find(textRow, "Deleting"), c.left + 3 + 1) << c.cols << "x" << c.rows;
    EXPECT_NE(s->row(c.top + 1).find(" New "), std::string::npos) << s->screen();
    s->send(key::kEsc);
    EXPECT_TRUE(s->waitGone("Deleting the Editing data."));
    quit();
  }
}

// The About box and the forms stand where their bounds put them on the desktop (its row 0 is
// screen row 1, 0-based): the title on the window's first row.
TEST_F(Usability, AboutBoxAndFormsStandOnTheirStatedRows) {
  start();
  struct Case {
    char menu, item;
    const char* title;
    int titleRow;  // 1-based screen row
    int leftCol;   // 1-based column of the left edge
    const char* check;
  };
  const Case cases[] = {
      {'h', 'a', "About KVE Version", 3, 17, "ZQ481V/U Tessaly"},
      {'f', 'p', "Print", 7, 17, "Print"},
      {'e', 'c', "Common Data", 2, 1, "Cloning"},
      {'e', 's', "System Data", 2, 1, "Channel 00"},
  };
  for (const Case& c : cases) {
    s->send(key::alt(c.menu));
    ASSERT_TRUE(s->waitFor("┐"));
    s->send(std::string(1, c.item));
    ASSERT_TRUE(s->waitFor(c.check)) << c.title << "\n" << s->screen();
    s->settle();
    EXPECT_EQ(rowOf(c.title), c.titleRow) << c.title << "\n" << s->screen();
    // The frame's left side on the row under the title.
    EXPECT_EQ(s->find(c.titleRow + 1, "│"), c.leftCol) << c.title << "\n" << s->screen();
    s->send(key::kEsc);
    EXPECT_TRUE(s->waitGone(c.check)) << c.title;
  }
  quit();
}

// Too small a terminal: the notice is wrapped to whatever width there is and says the size
// needed and the size found. 80 x 24 is refused too: the forms fill all 23 rows between the
// menu bar and the status line.
TEST_F(Usability, TooSmallNoticeIsReadableAndNamesBothSizes) {
  struct Case {
    int cols, rows;
  };
  for (const Case& c : {Case{70, 20}, Case{40, 12}, Case{24, 10}, Case{80, 24}, Case{79, 25}}) {
    start(c.cols, c.rows);
    const std::string want =
        "Tessaly needs a terminal of at least 80 x 25 characters; this one is " +
        std::to_string(c.cols) + " x " + std::to_string(c.rows) + ". Please enlarge it.";
    bool shown = false;
    for (int i = 0; i < 100 && !shown; ++i) {
      shown = words() == want;
      if (!shown) s->settle(20, 40);
    }
    EXPECT_TRUE(shown) << c.cols << "x" << c.rows << "\n" << s->screen();
    s.reset();
  }
  // It follows the terminal's size.
  start(70, 20);
  EXPECT_TRUE(s->waitFor("70 x 20")) << s->screen();
  s->resize(50, 20);
  EXPECT_TRUE(s->waitFor("50 x 20")) << s->screen();
  s->resize(80, 25);
  EXPECT_TRUE(s->waitGone("enlarge")) << s->screen();
  EXPECT_TRUE(s->waitFor("File(F)"));
  quit();
}

// Keys that come in one read (typed fast, or pasted) are all handled, in order, each where the
// focus is by then: a menu opened by the first, the window a command opened.
TEST_F(Usability, KeysReadTogetherAreHandledInOrder) {
  writeData("GOOD.DAT");
  start();
  struct Case {
    std::string keys;
    const char* shows;
    std::string after;  // keys that close what was shown
  };
  const Case cases[] = {
      {key::alt('f') + "o", "Open a File", key::kEsc},
      {key::alt('e') + "c", "Cloning", key::kEsc},
      {key::alt('o') + "d", "Change Directory", key::kEsc},
      {key::alt('f') + "oGOOD.DAT\r", " GOOD.DAT   ", ""},
      {key::alt('h') + "a\r" + key::alt('f') + "n", "Deleting the Editing data.", key::kEsc},
  };
  for (const Case& c : cases) {
    s->send(c.keys);
    EXPECT_TRUE(s->waitFor(c.shows)) << c.shows << "\n" << s->screen();
    if (!c.after.empty()) {
      s->send(c.after);
      EXPECT_TRUE(s->waitGone(c.shows)) << c.shows << "\n" << s->screen();
    }
  }
  // Typed on a highlighted title, and into a menu that was open before.
  s->send(key::kF10);
  s->send("fo");
  EXPECT_TRUE(s->waitFor("Open a File")) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Open a File"));
  s->send(key::alt('f'));
  ASSERT_TRUE(s->waitFor("Exit(X)"));
  s->send("aCOPY.DAT\r");
  // The dialog's name line shows the name too, before anything is written.
  EXPECT_TRUE(s->waitGone("Save a File")) << s->screen();
  EXPECT_TRUE(s->waitFor(" COPY.DAT   ")) << s->screen();
  EXPECT_TRUE(home.exists("COPY.DAT"));
  // Exit typed behind a menu choice still ends the program.
  s->send(key::alt('h') + "a\r" + key::kAltX);
  EXPECT_EQ(s->waitExit(), 0) << s->screen();
}

// The text cursor stands where typed keys go, from the moment a form opens, and is hidden
// while a selector, a check box or a button has the focus.
TEST_F(Usability, CursorIsShownExactlyWhereTypingGoes) {
  start();
  struct Step {
    std::string key;  // empty: the form just opened
    int row;          // 0: hidden, else the row of the focused line
  };
  struct Form {
    char item;
    const char* check;
    std::vector<Step> steps;
  };
  const Form forms[] = {
      {'s',
       "Channel 00",
       {{"", 4},
        {"1", 4},
        {key::kDown, 5},
        {key::kDown, 0},
        {key::kDown, 0},
        {key::kUp, 0},
        {key::kUp, 5},
        {key::kUp, 4}}},
      {'c',
       "Cloning",
       {{"", 0},
        {key::kDown, 0},
        {key::kDown + std::string(key::kDown) + key::kDown + key::kDown + key::kDown, 0},
        {key::kDown, 13},
        {"7", 13},
        {key::kDown, 14},
        {key::kUp, 13},
        {key::kUp, 0},
        {std::string(7, 'x'), 0}}},
  };
  for (const Form& f : forms) {
    s->send(key::alt('e'));
    ASSERT_TRUE(s->waitFor("System Data(S)"));
    s->send(std::string(1, f.item));
    ASSERT_TRUE(s->waitFor(f.check)) << s->screen();
    std::string before;
    for (const Step& st : f.steps) {
      if (st.row) before = s->row(st.row);
      if (st.key == std::string(7, 'x')) {  // up to the last button, through the first box
        for (int i = 0; i < 7; ++i) s->send(key::kUp);
      } else if (!st.key.empty()) {
        for (std::size_t at = 0; at < st.key.size();) {  // one key at a time
          const std::size_t len = st.key[at] == '\x1b' ? 3 : 1;
          s->send(st.key.substr(at, len));
          at += len;
        }
      }
      s->settle();
      const std::string where = std::string(1, f.item) + " after " +
                                (st.key.empty() ? "opening" : "a key") + ", row " +
                                std::to_string(st.row);
      EXPECT_EQ(s->cursorVisible(), st.row != 0) << where << "\n" << s->screen();
      if (st.row == 0) continue;
      EXPECT_EQ(s->cursorRow(), st.row) << where;
      // A digit typed goes into the line the cursor is on.
      if (st.key.size() == 1 && st.key[0] >= '0' && st.key[0] <= '9') {
        EXPECT_NE(s->row(st.row), before) << where;
      }
    }
    s->send(key::kEsc);
    EXPECT_TRUE(s->waitGone(f.check)) << s->screen();
  }
}

// Relative luminance of the 16 standard terminal colours (sRGB of the VGA palette).
double luminance(int index) {
  static const int rgb[16][3] = {{0, 0, 0},     {170, 0, 0},    {0, 170, 0},    {170, 85, 0},
                                 {0, 0, 170},   {170, 0, 170},  {0, 170, 170},  {170, 170, 170},
                                 {85, 85, 85},  {255, 85, 85},  {85, 255, 85},  {255, 255, 85},
                                 {85, 85, 255}, {255, 85, 255}, {85, 255, 255}, {255, 255, 255}};
  auto lin = [](int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const int* c = rgb[index & 15];
  return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}

// A terminal that answers none of the start-up questions (a bare pseudo-terminal, a serial
// console) is asked them all in one piece, only those its entry leaves open, and the program
// goes on without the answers.
TEST_F(Usability, StartsOnTerminalsThatAnswerNothing) {
  const std::string palette = "\x1b]4;0;?\x07\x1b]4;255;?\x07\x1b]4;87;?\x07\x1b]4;15;?\x07";
  struct Term {
    const char* name;
    std::string questions;
  } terms[] = {
      {"xterm", "\x05\x1b[>c" + palette + "\x1b[6n"},
      {"vt100", "\x05\x1b[>c" + palette + "\x1b[6n"},
      {"xterm-256color", "\x05\x1b[>c\x1b[6n"},  // the entry tells the colours
      {"linux", "\x05\x1b[6n"},                  // the console: no identity, 16 colours
  };
  for (const Term& t : terms) {
    ScreenSession::Options o;
    o.silent = true;
    o.env["TERM"] = t.name;
    s = std::make_unique<ScreenSession>(home.program(), o);
    ASSERT_TRUE(s->waitFor("File(F)")) << t.name << "\n" << s->screen();
    const std::string& out = s->firstOutput();
    EXPECT_NE(out.find(t.questions), std::string::npos) << t.name;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\x05'), 1) << t.name;
    s->settle();
    s->send(key::alt('f'));
    EXPECT_TRUE(s->waitFor("Exit(X)")) << t.name << "\n" << s->screen();
    s->send(key::kEsc);
    s->send(key::kAltX);
    EXPECT_EQ(s->waitExit(), 0) << t.name << "\n" << s->screen();
  }
}

// On 8- and 16-colour terminals every title stays readable: its text and background differ
// clearly in brightness (bold text counts as the bright colour, as those terminals show it).
TEST_F(Usability, TitlesAreReadableOnTerminalsWithFewColours) {
  struct Term {
    const char* name;
    bool probes;  // answering the palette probes makes the toolkit take 256 colours
  };
  for (const Term& t : {Term{"linux", true}, Term{"screen", false}, Term{"xterm", false}}) {
    start(80, 25, t.name, t.probes);
    auto contrast = [&](const char* title) {
      const int r = rowOf(title);
      const int c = r ? s->find(r, title) : 0;
      if (!c) return 0.0;
      int fg = s->fg(r, c), bg = s->bg(r, c);
      if (fg < 0 || bg < 0) return 0.0;
      if (fg < 8 && s->bold(r, c)) fg += 8;
      const double a = luminance(fg) + 0.05, b = luminance(bg) + 0.05;
      return a > b ? a / b : b / a;
    };
    s->send(key::alt('e'));
    ASSERT_TRUE(s->waitFor("System Data(S)"));
    s->send("c");
    ASSERT_TRUE(s->waitFor("Cloning")) << s->screen();
    s->settle();
    EXPECT_GE(contrast("Common Data"), 3.0) << t.name << "\n" << s->screen();
    s->send(key::alt('c'));
    ASSERT_TRUE(s->waitFor("Cloning Channel")) << s->screen();
    s->settle();
    EXPECT_GE(contrast("Cloning Channel"), 3.0) << t.name;
    EXPECT_GE(contrast("Common Data"), 3.0) << t.name << ", behind another window";
    s->send(key::kEsc);
    ASSERT_TRUE(s->waitGone("Cloning Channel"));
    s->send(key::kEsc);
    ASSERT_TRUE(s->waitGone("Cloning"));
    s->send(key::alt('f'));
    ASSERT_TRUE(s->waitFor("Exit(X)"));
    s->send("n");
    ASSERT_TRUE(s->waitFor("Agree?"));
    s->settle();
    EXPECT_GE(contrast(" New "), 3.0) << t.name << "\n" << s->screen();
    s->send(key::kEsc);
    ASSERT_TRUE(s->waitGone("Agree?"));
    quit();
  }
}

}  // namespace
