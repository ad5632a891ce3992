// The Alt-key rule, fed with shift states as the Linux console reports them; a pseudo-terminal
// cannot report Alt alone, so the program's screen tests cannot press it.
#include "app/alt_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tessaly::TAltWatch;
using Action = TAltWatch::Action;

// One reported shift state, whether a menu is selected at that moment, and the action expected in
// return. Rows that leave out reachable get true.
struct Step {
  int shift;
  bool menuSelected;
  Action want;
  bool reachable = true;
};

// The steps form one sequence: what a step should give can depend on those before it.
struct Case {
  const char* what;
  std::vector<Step> steps;
};

// The values are bits of the shift state, so held keys combine: kCtrl | kAlt is both at once.
constexpr int kAlt = TAltWatch::kAlt, kShift = 1, kCtrl = 4;

TEST(AltWatch, FollowsTheAltSuppressRule) {
  // In the second case closeMenu at step 0 starts the suppression, the Alt-free states at steps 1
  // and 2 end it, and the press and release at steps 3 and 4 open the menu. In the last case Alt
  // returns at step 2 after a single free state, so the release at step 3 still gives none.
  const Case cases[] = {
      {"Alt pressed and released alone opens the bar",
       {{kAlt, false, Action::none}, {0, false, Action::openMenu}}},
      {"Alt pressed with the bar open closes it; its release does not reopen it",
       {{kAlt, true, Action::closeMenu},
        {0, false, Action::none},
        {0, false, Action::none},
        {kAlt, false, Action::none},
        {0, false, Action::openMenu}}},
      {"Alt held through a hot key: the release leaves the opened menu alone",
       {{kAlt, false, Action::none}, {kAlt, true, Action::none}, {0, true, Action::none}}},
      {"held Alt while the bar opens and closes by other keys",
       {{kAlt, false, Action::none}, {kAlt, true, Action::none}, {0, false, Action::openMenu}}},
      {"Shift and Ctrl alone do nothing; Alt with Ctrl counts as Alt",
       {{kShift, false, Action::none},
        {0, false, Action::none},
        {kCtrl, false, Action::none},
        {kCtrl | kAlt, false, Action::none},
        {kCtrl, false, Action::openMenu}}},
      {"the bar is out of reach while a modal window runs",
       {{kAlt, false, Action::none, false}, {0, false, Action::none, false}}},
      {"suppression lasts until two states in a row are free of Alt",
       {{kAlt, true, Action::closeMenu},
        {0, false, Action::none},
        {kAlt, false, Action::none},
        {0, false, Action::none},
        {0, false, Action::none},
        {kAlt, false, Action::none},
        {0, false, Action::openMenu}}},
  };
  for (const Case& c : cases) {
    // A new watch for each case keeps a suppression left by one from reaching the next.
    TAltWatch watch;
    int n = 0;
    for (const Step& s : c.steps) {
      // The casts let a failure print both actions as plain numbers; n, counted from 0, names the
      // step within the case.
      EXPECT_EQ(int(watch.step(s.shift, s.menuSelected, s.reachable)), int(s.want))
          << c.what << ", step " << n;
      ++n;
    }
  }
}

}  // namespace
