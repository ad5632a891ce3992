// What a keyboard user relies on after help and message boxes: the menu bar as at start, the
// cursor where typing goes, the focus where it was, and a focus that shows without colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/program_driver.h"

namespace {

using screen::ProgramDriver;
using screen::ScreenSession;
namespace key = screen::key;

class Keyboard : public ::testing::Test, public ProgramDriver {
 protected:
  void run(const std::string& term = "") {
    ScreenSession::Options o = inHome();
    o.args = {"--no-terminal-data-request"};
    if (!term.empty()) {
      // Without colours: answered, the colour probes tell the toolkit to use colours.
      o.env["TERM"] = term;
      o.answerProbes = false;
    }
    ASSERT_TRUE(start(o)) << s->screen();
  }
  bool hintIs(const std::string& hint) { return rowShows(25, hint); }
};

// Help asked for from a menu leaves the bar as a fresh start has it: F10 and the arrows only
// highlight titles, and Down opens the menu on its first item.
TEST_F(Keyboard, MenuBarAfterHelpIsAsAtStart) {
  writeHelpFile();
  run();
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // up to F1
    const char* topic;
  };
  const Case cases[] = {
      {"an item", {key::kF10, key::kDown, key::kF1}, "Help - New"},
      {"an item of another menu",
       {key::kF10, key::kRight, key::kDown, key::kF1},
       "Help - Common Data"},
      {"a title", {key::kF10, key::kRight, key::kF1}, "Help - Edit menu"},
      {"a menu opened by Alt", {key::alt('t'), key::kF1}, "Help - Program to Radio"},
  };
  for (const Case& c : cases) {
    for (const std::string& k : c.keys) s->send(k);
    ASSERT_TRUE(s->waitFor(c.topic)) << c.name << "\n" << s->screen();
    s->send(key::kEsc);
    ASSERT_TRUE(s->waitGone(c.topic)) << c.name;
    s->settle();
    for (int round = 0; round < 2; ++round) {
      keys({key::kF10, key::kRight, key::kRight});
      s->settle();
      EXPECT_FALSE(shows("Program to Radio(P)")) << c.name << ": the menu dropped open\n"
                                                 << s->screen();
      s->send(key::kDown);
      EXPECT_TRUE(hintIs("Writing in KVE data to radio.")) << c.name << "\n" << s->screen();
      s->send(key::kEsc);
      ASSERT_TRUE(s->waitGone("Program to Radio(P)")) << c.name << "\n" << s->screen();
    }
  }
  EXPECT_EQ(quit(), 0);
}

// A box that gives the focus back to a line shows the cursor there again, where the typing goes.
TEST_F(Keyboard, CursorIsBackInTheLineAfterABox) {
  run();
  struct Case {
    const char* name;
    std::vector<std::string> open;  // ends with the line focused
    const char* typed;
    int downs;       // to the OK button
    std::string ok;  // after the Downs
    const char* box;
    const char* window;
  };
  const Case cases[] = {
      {"System Data", {key::alt('e'), "s"}, "14500300", 17, key::kEnter, "Warning", "Channel 00"},
      {"Cloning Channel",
       {key::alt('e'), "c", key::alt('c')},
       "14500300",
       0,
       key::alt('o'),
       "Warning",
       "Cloning Channel"},
      {"Copy",
       {key::alt('e'), "s", key::alt('c')},
       "",
       0,
       key::alt('o'),
       "You are copying same data.",
       "Copy"},
  };
  for (const Case& c : cases) {
    for (const std::string& k : c.open) s->send(k);
    ASSERT_TRUE(s->waitFor(c.window)) << c.name << "\n" << s->screen();
    s->send(c.typed);
    s->settle();
    ASSERT_TRUE(s->cursorVisible()) << c.name << "\n" << s->screen();
    const int row = s->cursorRow();
    if (c.downs > 0) send(key::kDown, c.downs);
    s->send(c.ok);
    ASSERT_TRUE(answer(c.box)) << c.name << "\n" << s->screen();
    s->settle();
    EXPECT_TRUE(s->cursorVisible()) << c.name << "\n" << s->screen();
    EXPECT_EQ(s->cursorRow(), row) << c.name;
    const std::string before = s->row(row);
    s->send("1");
    EXPECT_TRUE(eventually([&] { return s->row(row) != before; })) << c.name << "\n" << s->screen();
    while (shows(c.window) || shows("DTMF Memory")) {
      s->send(key::kEsc);
      s->settle();
    }
  }
  EXPECT_EQ(quit(), 0);
}

// The +/- controls take no arrow keys: the focus stays on them and the next "+" steps them.
TEST_F(Keyboard, ArrowsLeaveTheFocusOnAPlusMinusControl) {
  run();
  struct Case {
    const char* control;
    int downs;  // from Rotary Beep
    const char* arrow;
    const char* stepped;
  };
  const Case cases[] = {
      {"First Tone Delay", 9, key::kRight, "300 msec"},
      {"DTMF Hold Time", 10, key::kRight, "1500 msec"},
      {"DTMF Hold Time", 10, key::kLeft, "1500 msec"},
  };
  auto rowOf = [&](const char* label) {
    const int r = s->where(label).first;
    return r ? s->row(r) : std::string{};
  };
  for (const Case& c : cases) {
    menu('e', "c");
    ASSERT_TRUE(s->waitFor("DTMF Memory")) << s->screen();
    send(key::kDown, c.downs);
    s->send(c.arrow);
    s->send("+");
    EXPECT_TRUE(eventually([&] { return rowOf(c.control).find(c.stepped) != std::string::npos; }))
        << c.control << "\n"
        << s->screen();
    s->send(key::kEsc);
    ASSERT_TRUE(s->waitGone("DTMF Memory")) << s->screen();
  }
  EXPECT_EQ(quit(), 0);
}

// Without colours the focus is still marked on the screen: a move changes the cells of the
// control left and of the one reached.
TEST_F(Keyboard, FocusShowsWithoutColours) {
  writeHelpFile();
  struct Move {
    int downs;  // from Rotary Beep to the control left
    const char* from;
    const char* to;
  };
  const Move checkBoxes{0, "Rotary Beep", "Key Beep"}, buttons{24, "OK", "Cancel"};
  const struct {
    const char* term;
    std::vector<Move> moves;  // in focus order
  } terminals[] = {
      {"xterm-mono",
       {checkBoxes,
        {5, "Battery Save", "DCS Polarity"},        // to a selector
        {6, "DCS Polarity", "Paging ID Code"},      // from a selector to a line
        {9, "First Tone Delay", "DTMF Hold Time"},  // +/- controls
        buttons}},
      {"vt100", {checkBoxes, buttons}},
  };
  // The characters of the row of label and of rows - 1 below, each with its attributes.
  auto look = [&](const char* label, int rows = 1) {
    const int r = s->where(label).first;
    std::string cells;
    for (int y = r; r && y < r + rows && y <= 25; ++y) {
      cells += s->row(y) + "\n";
      for (int c = 1; c <= 80; ++c)
        cells += std::string(1, s->reverse(y, c) ? 'R' : '-') + (s->bold(y, c) ? 'B' : '-');
      cells += "\n";
    }
    return cells;
  };
  for (const auto& t : terminals) {
    run(t.term);
    menu('e', "c");
    ASSERT_TRUE(s->waitFor("DTMF Memory")) << t.term << "\n" << s->screen();
    int at = 0;
    for (const Move& m : t.moves) {
      send(key::kDown, m.downs - at);
      s->settle();
      const std::string from = look(m.from), to = look(m.to);
      s->send(key::kDown);
      s->settle();
      at = m.downs + 1;
      EXPECT_TRUE(look(m.from) != from) << t.term << ": " << m.from << " left";
      EXPECT_TRUE(look(m.to) != to) << t.term << ": " << m.to << " reached";
    }
    s->send(key::kEsc);
    ASSERT_TRUE(s->waitGone("DTMF Memory")) << s->screen();
    // Help: Tab moves the choice to the next link of the topic.
    s->send(key::kF1);
    ASSERT_TRUE(s->waitFor("Help - Contents")) << t.term << "\n" << s->screen();
    s->settle();
    const std::string before = look("Help - Contents", 22);
    s->send(key::kTab);
    s->settle();
    EXPECT_TRUE(look("Help - Contents", 22) != before) << t.term << ": a link chosen in help";
    s->send(key::kEsc);
    ASSERT_TRUE(s->waitGone("Help - Contents"));
    EXPECT_EQ(quit(), 0);
  }
}

}  // namespace
