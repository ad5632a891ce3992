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
    if (!term.empty()) o.env["TERM"] = term;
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

}  // namespace
