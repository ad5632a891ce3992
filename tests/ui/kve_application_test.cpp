#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/kve_application.h"

namespace fc = finalcut;
using namespace tessaly;

namespace {

TEST(PostedEvents, RunInOrderWithCallsQueuedMeanwhileAndSkipCancelledOwners) {
  TPostedEvents posted;
  std::string ran;
  int owner = 0, other = 0;
  posted.put(&owner, [&] {
    ran += 'a';
    posted.put(nullptr, [&] { ran += 'c'; });  // queued while draining: runs in the same turn
  });
  posted.put(&other, [&] { ran += 'x'; });
  posted.put(&owner, [&] { ran += 'b'; });
  posted.cancel(&other);
  posted.run();
  EXPECT_EQ(ran, "abc");
  posted.run();
  EXPECT_EQ(ran, "abc");
}

TEST(MouseChord, KeepsRightAndTwoButtonClicksFromTheControls) {
  constexpr auto kDown = fc::Event::MouseDown, kUp = fc::Event::MouseUp;
  constexpr auto kLeft = fc::MouseButton::Left, kRight = fc::MouseButton::Right;
  struct Step {
    fc::Event type;
    fc::MouseButton button;
    bool dropped;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"left click", {{kDown, kLeft, false}, {kUp, kLeft, false}}},
      {"right click", {{kDown, kRight, true}, {kUp, kRight, true}}},
      // Left pressed while right is down: the whole left click is the chord's.
      {"chord", {{kDown, kRight, true}, {kDown, kLeft, true}, {kUp, kLeft, true}}},
      // The right button's release never came: the next left click is plain again.
      {"lost release",
       {{kDown, kRight, true}, {kDown, kLeft, true}, {kUp, kLeft, true}, {kDown, kLeft, false}}},
  };
  for (const auto& c : cases) {
    TMouseChord chord;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      const fc::FMouseEvent ev{s.type, fc::FPoint{1, 1}, s.button};
      EXPECT_EQ(chord.drop(&ev), s.dropped) << c.name << ", step " << i;
    }
  }
  TMouseChord chord;
  const fc::FEvent key{fc::Event::KeyPress};
  EXPECT_FALSE(chord.drop(&key));
}

}  // namespace
