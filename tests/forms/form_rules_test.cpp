// The channel forms' rules on the form objects, through scripted events (screen/form_events.h).
#include <gtest/gtest.h>

#include <final/final.h>

#include <cstdio>
#include <memory>
#include <string>

#include "data/kve_data.h"
#include "forms/cloning_form.h"
#include "forms/system_form.h"
#include "screen/form_events.h"

namespace fc = finalcut;

namespace tessaly {
namespace {

using events::moveTo;
using events::press;
using events::type;

fc::FApplication& app() { return events::application(); }

// Members are initialised in the order they are declared, so application and blank must stay above
// form, whose initialiser uses both. The form gets the blank channel twice: at construction and
// again through setData().
class CloningFormRules : public ::testing::Test {
 protected:
  CloningFormRules() { form.setData(blank); }
  // Reads the controls afresh at each call. The record starts zeroed, so a field getData() left
  // out would show as zero and not as a stray value.
  CloningChannelData data() const {
    CloningChannelData d{};
    form.getData(d);
    return d;
  }

  fc::FApplication& application = app();  // before any widget
  const CloningChannelData blank = blankCloningChannel();
  TCloningForm form{&application, "Cloning Channel", 2, 5, 78, 16, blank};
};

// Asked while the changed control still holds the focus: leaving it would show the message.
TEST_F(CloningFormRules, ABlankChannelRefusesEveryFieldButTheRxStep) {
  ASSERT_TRUE(form.rxUnset());
  moveTo(form, form.rxChannelStep);
  press(fc::FKey::Right);
  EXPECT_TRUE(form.isFieldAllowed(&form.rxChannelStep));
  // key takes the control off its blank value and back returns it there. Asking before, between
  // and after shows that the rule looks at the value held now, not at whether the control was ever
  // touched.
  struct Change {
    fc::FWidget* control;
    fc::FKey key, back;
  };
  for (const Change& c : {Change{&form.txChannelStep, fc::FKey::Right, fc::FKey::Left},
                          Change{&form.rfIf, fc::FKey::Left, fc::FKey::Right},
                          Change{&form.channelSeparation, fc::FKey::Left, fc::FKey::Right},
                          Change{&form.mpuClockShift, fc::FKey::Space, fc::FKey::Space}}) {
    moveTo(form, *c.control);
    ASSERT_TRUE(form.isFieldAllowed(c.control));
    press(c.key);
    EXPECT_FALSE(form.isFieldAllowed(c.control)) << c.control->getClassName();
    press(c.back);
    EXPECT_TRUE(form.isFieldAllowed(c.control));
  }
  // The point is not typed: eight digits give 145.00000. TX differs from its blank value while RX
  // is still unset, so it is refused.
  moveTo(form, form.txFrequency);
  type("14500000");
  EXPECT_FALSE(form.isFieldAllowed(&form.txFrequency));
  // Home puts the cursor back on the first digit, so the zeros overwrite the number. A zero TX is
  // the blank value and is accepted again.
  press(fc::FKey::Home);
  type("00000000");
  EXPECT_TRUE(form.isFieldAllowed(&form.txFrequency));
}

TEST_F(CloningFormRules, AStepResnapsTheFrequencyAndClearingRxBlanksTheChannel) {
  // No moveTo() comes first: the new form already has its focus on the RX frequency.
  type("14501000");
  moveTo(form, form.rxChannelStep);
  EXPECT_FALSE(form.rxUnset());
  // In units of 10 Hz, 14501000 / 1250 is 11600.8. The form takes the grid point below, 11600 x
  // 1250 = 14500000, though the one above is nearer.
  press(fc::FKey::Right, 3);  // 12.5 kHz: 145.01000 is off its grid
  EXPECT_STREQ(data().rxFrequency, "145.00000");
  EXPECT_EQ(data().rxChannelStep, 3);

  // Gives TX, RF IF and the clock shift values of their own, so that clearing RX has something to
  // undo.
  moveTo(form, form.txFrequency);
  type("15000000");
  moveTo(form, form.rfIf);
  press(fc::FKey::Left);
  moveTo(form, form.mpuClockShift);
  press(fc::FKey::Space);
  // Without this check a key press that did nothing would let the comparison with the blank
  // channel pass too easily.
  ASSERT_EQ(data().mpuClockShift, 1);

  moveTo(form, form.rxFrequency);
  type("00000000");
  moveTo(form, form.txFrequency);
  EXPECT_TRUE(form.rxUnset());
  // Comparing the whole record also covers the RX step, which was left at 3 above.
  const CloningChannelData d = data();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d), sizeof d),
            std::string(reinterpret_cast<const char*>(&blank), sizeof blank));
}

// The form is built late, by open(), because each test first prepares its own SystemData. defaults
// goes to the form's constructor and is also what a cleared channel is compared with.
class SystemFormRules : public ::testing::Test {
 protected:
  SystemFormRules() {
    // The application has to exist before open() creates a widget.
    app();
    for (ChannelData& ch : defaults.channel) ch = blankChannel();
  }
  void open(const SystemData& data) {
    form = std::make_unique<TSystemForm>(&app(), 0, 0, 80, 23, "System Data", defaults);
    form->setData(data);
  }
  SystemData data() const {
    SystemData d{};
    form->getData(d);
    return d;
  }
  // Fills a record before open(). It is not the gtest hook, which is spelled SetUp, so it runs
  // just where a test calls it.
  static void setUp(ChannelData& ch, const char* rx, const char* tx) {
    std::snprintf(ch.rxFrequency, sizeof ch.rxFrequency, "%s", rx);
    std::snprintf(ch.txFrequency, sizeof ch.txFrequency, "%s", tx);
  }

  SystemData defaults{};
  std::unique_ptr<TSystemForm> form;
};

TEST_F(SystemFormRules, RxIsCopiedIntoTxOnceAndClearingRxRestoresTheChannel) {
  SystemData start = defaults;
  start.currentChannel = 7;
  open(start);
  TSystemForm& f = *form;
  ASSERT_EQ(f.currentChannel(), 7);
  // The step comes before the frequency: 14501250 / 500 is 29002.5, so 145.01250 does not lie on
  // the 5 kHz grid of a blank channel. Left from that first step wraps round to the last.
  moveTo(f, f.rxChannelStep);
  press(fc::FKey::Left);  // 12.5 kHz
  moveTo(f, f.rxFrequency);
  type("14501250");
  moveTo(f, f.txFrequency);
  EXPECT_FALSE(f.rxUnset());
  EXPECT_STREQ(data().channel[7].txFrequency, "000.00000");  // not stored before it is left
  // A second RX frequency, also on the 12.5 kHz grid (14602500 / 1250 = 11682), shows that TX
  // keeps the first one.
  moveTo(f, f.rxFrequency);
  type("14602500");
  moveTo(f, f.rfIf);
  moveTo(f, f.busyLockout);
  press(fc::FKey::Space);

  // Moving on stores the channel: TX is the first RX, on its step.
  press(fc::FKey::Page_down);
  ASSERT_EQ(f.currentChannel(), 8);
  const ChannelData stored = data().channel[7];
  EXPECT_STREQ(stored.rxFrequency, "146.02500");
  EXPECT_STREQ(stored.txFrequency, "145.01250");
  EXPECT_EQ(stored.txChannelStep, 3);
  EXPECT_EQ(stored.busyLockout, 1);

  // Cleared, the channel takes its blank values back.
  press(fc::FKey::Page_up);
  ASSERT_EQ(f.currentChannel(), 7);
  moveTo(f, f.rxFrequency);
  type("00000000");
  moveTo(f, f.txFrequency);
  EXPECT_TRUE(f.rxUnset());
  press(fc::FKey::Page_down);
  // Busy Lockout, both steps and the copied TX had all been changed, so equal bytes mean that each
  // of them went back.
  const ChannelData blank = defaults.channel[7], cleared = data().channel[7];
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&cleared), sizeof cleared),
            std::string(reinterpret_cast<const char*>(&blank), sizeof blank));
}

TEST_F(SystemFormRules, OnePriorityChannelAndAniEndsCodeSquelch) {
  SystemData start = defaults;
  setUp(start.channel[2], "146.00000", "146.60000");
  start.channel[2].priorityChannel = 1;
  setUp(start.channel[5], "440.00000", "445.00000");
  start.channel[5].selectiveCallType = 2;  // Code Squelch
  std::snprintf(start.channel[5].codeSquelchNo, kDigitsTextSize, "123");
  start.currentChannel = 5;
  open(start);
  TSystemForm& f = *form;

  // Channel 2 holds the priority mark at this point, and marking channel 5 has to take it away.
  moveTo(f, f.priorityChannel);
  press(fc::FKey::Space);
  moveTo(f, f.aniTransmitSequence);
  press(fc::FKey::Right);  // an ANI sequence: Code Squelch goes, silently
  EXPECT_EQ(f.selectiveCallType.index(), 0);
  EXPECT_EQ(f.codeSquelchNo.text(), "000");

  // The controls were checked above; leaving channel 5 stores it, so the records can be checked
  // next.
  press(fc::FKey::Page_down);
  ASSERT_EQ(f.currentChannel(), 6);
  const SystemData d = data();
  EXPECT_EQ(d.channel[2].priorityChannel, 0);
  EXPECT_EQ(d.channel[5].priorityChannel, 1);
  EXPECT_EQ(d.channel[5].aniTransmitSequence, 1);
  EXPECT_EQ(d.channel[5].selectiveCallType, 0);
  EXPECT_STREQ(d.channel[5].codeSquelchNo, "000");
}

TEST_F(SystemFormRules, ChannelsWrapAndADamagedNumberShowsChannelZero) {
  SystemData start = defaults;
  // Channels run from 0 to 99, so 250 stands for a damaged file.
  start.currentChannel = 250;
  open(start);
  EXPECT_EQ(form->currentChannel(), 0);
  press(fc::FKey::Page_up);
  EXPECT_EQ(form->currentChannel(), 99);
  press(fc::FKey::Page_down);
  EXPECT_EQ(form->currentChannel(), 0);
  // The form hands back the number it shows, so the damaged 250 does not return to the data.
  EXPECT_EQ(data().currentChannel, 0);
}

}  // namespace
}  // namespace tessaly
