// The Print form's rules on the form object, through scripted events (screen/form_events.h).
#include <gtest/gtest.h>

#include "print_ui/print_form.h"
#include "screen/form_events.h"

namespace fc = finalcut;

namespace tessaly {
namespace {

class PrintFormRules : public ::testing::Test {
 protected:
  PrintFormRules() { form.setData(PrintOptions{}); }
  PrintOptions data() const {
    PrintOptions o;
    form.getData(o);
    return o;
  }
  bool rangeOn() const {
    return form.rangeEnabled() && form.from.isEnabled() && form.to.isEnabled();
  }

  fc::FApplication& application = events::application();  // before any widget
  TPrintForm form{&application, "Print", 17, 5, 63, 17};
};

TEST_F(PrintFormRules, ChannelModeNeedsSystemDataAndTheRangeNeedsChannel) {
  ASSERT_EQ(events::focused(), &form.sections);
  EXPECT_TRUE(form.range.isEnabled());
  EXPECT_FALSE(rangeOn());

  events::press(fc::FKey::Down);
  events::press(fc::FKey::Space);  // System Data off
  EXPECT_EQ(data().sections, kPrintCommonData);
  EXPECT_FALSE(form.range.isEnabled());
  events::press(fc::FKey::Space);
  EXPECT_TRUE(form.range.isEnabled());
  EXPECT_FALSE(rangeOn());

  events::moveTo(form, form.range);
  events::press(fc::FKey::Down);  // Channel
  EXPECT_TRUE(rangeOn());
  events::moveTo(form, form.from);
  events::type("7");
  events::moveTo(form, form.range);
  events::press(fc::FKey::Up);  // All: the range goes off and keeps its text
  EXPECT_FALSE(rangeOn());
  EXPECT_STREQ(data().fromText, "7");

  // With Channel chosen, System Data off takes the range with it.
  events::press(fc::FKey::Down);
  ASSERT_TRUE(rangeOn());
  events::moveTo(form, form.sections);
  events::press(fc::FKey::Space);
  EXPECT_EQ(data().sections, kPrintCommonData);
  EXPECT_FALSE(rangeOn());
}

// A record brings its own states along.
TEST_F(PrintFormRules, LoadedChoicesSetWhatIsEnabled) {
  PrintOptions o;
  o.sections = kPrintCommonData;
  o.range = kRangeChannel;
  form.setData(o);
  EXPECT_FALSE(form.range.isEnabled());
  EXPECT_FALSE(rangeOn());
  o.sections = kPrintSystemData;
  form.setData(o);
  EXPECT_TRUE(rangeOn());
}

}  // namespace
}  // namespace tessaly
