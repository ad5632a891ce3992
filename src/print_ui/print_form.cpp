/*
 * Collects the choices for a printed report and keeps dependent controls in step. Choices travel
 * as the raw bytes of PrintOptions, which fields_ spreads over the four input controls. Changes to
 * the check boxes or radio buttons arrive in handleCommand, which enables or disables what depends
 * on them; setData does the same after loading a record.
 */
#include "print_ui/print_form.h"

#include <cstring>

#include "messages/commands.h"
#include "ui/message_box.h"
#include "messages/messages.h"
#include "messages/print_messages.h"

namespace fc = finalcut;

namespace tessaly {
namespace {

// A button's corners include its shadow column and row.
void placeButton(fc::FButton& b, int ax, int ay, int bx, int by) {
  // The corners (3, 9) and (15, 11) give a button 11 columns wide and 1 row high, the shadow left
  // out.
  b.setGeometry(fc::FPoint{ax, ay}, fc::FSize{std::size_t(bx - ax - 1), std::size_t(by - ay - 1)},
                false);
}

}  // namespace

TPrintForm::TPrintForm(fc::FWidget* parent, const fc::FString& title, int ax, int ay, int bx,
                       int by)
    : TKVEDialog{parent, title, ax, ay, bx, by} {
  helpContext = hcPrint;
  // Moved and closed (as Cancel) from its title bar.
  movable = true;
  showCloseIcon();
  place(sections, 4, 2, 21, 4);
  place(range, 8, 4, 21, 6);
  place(from, 30, 5, 36, 6);
  place(fromLabel, 22, 5, 29, 6);
  fromLabel.setAccelWidget(&from);
  place(to, 30, 6, 36, 7);
  place(toLabel, 22, 6, 29, 7);
  toLabel.setAccelWidget(&to);
  placeButton(ok, 3, 9, 15, 11);
  placeButton(cancel, 17, 9, 29, 11);
  placeButton(help, 31, 9, 43, 11);

  // This order must match the members of PrintOptions: 2 bytes of sections, 2 of range, then 3
  // each for the From and To texts, 10 in all.
  fields_.add({&sections, &range, &from, &to});
  focusOrder = {&sections, &range, &from, &to, &ok, &cancel, &help};
  sections.setFocus();
}

void TPrintForm::getData(PrintOptions& rec) const {
  // Zeroed first, so a byte that no control fills in reaches rec as 0.
  unsigned char bytes[sizeof(PrintOptions)] = {};
  fields_.getData(bytes, sizeof bytes);
  std::memcpy(&rec, bytes, sizeof rec);
}

void TPrintForm::setData(const PrintOptions& rec) {
  unsigned char bytes[sizeof(PrintOptions)];
  std::memcpy(bytes, &rec, sizeof bytes);
  fields_.setData(bytes, sizeof bytes);
  // Must follow the loading of the fields: both tests read the controls, not rec.
  setChannelModeEnabled(systemMarked());
  setRangeEnabled(channelChosen() && systemMarked());
}

void TPrintForm::setChannelModeEnabled(bool enable) {
  range.setEnable(enable);
  range.redraw();
}

void TPrintForm::setRangeEnabled(bool enable) {
  rangeEnabled_ = enable;
  const auto& colors = *getColorTheme();
  for (fc::FLabel* label : {&fromLabel, &toLabel}) {
    label->setEnable(enable);
    // The toolkit's label keeps its colour when disabled.
    label->setForegroundColor(enable ? colors.label_fg : colors.label_inactive_fg);
    label->redraw();
  }
  for (TNumInputLine* line : {&from, &to}) {
    line->setEnable(enable);
    line->redraw();
  }
}

// The fields are checked first, and the test for an empty selection applies to OK alone, so Cancel
// works with nothing marked. A refusal puts the focus back on the check boxes.
bool TPrintForm::valid(int command) {
  if (!fields_.valid(command)) return false;
  // OK with nothing marked would close the form and print nothing without a word.
  if (command == cmOK && (sections.value() & (kPrintCommonData | kPrintSystemData)) == 0) {
    titledMessageBox(kNothingToPrint, mfOKButton, msg::kCaution, 0);
    fc::setWidgetFocus(&sections);
    return false;
  }
  return true;
}

bool TPrintForm::preKey(fc::FWidget* source, fc::FKeyEvent* ev) {
  const fc::FKey k = ev->key();
  if (k != fc::FKey::Return && k != fc::FKey::Enter) return false;
  // A focused button presses itself on Enter.
  if (source == &ok || source == &cancel || source == &help) return false;
  // Enter in an input control steps to the next one instead of confirming the form.
  moveFocus(source, +1);
  return true;
}

void TPrintForm::handleCommand(int command, int, void* infoPtr) {
  if (handleStandardCommand(command)) return;
  if (command == cmCheckBoxesPressed && infoPtr == &sections) {
    setChannelModeEnabled(systemMarked());
    // Both conditions count: unmarking System Data disables From and To even while Channel stays
    // chosen, and marking it again brings them back.
    setRangeEnabled(systemMarked() && channelChosen());
  } else if (command == cmRadioButtonsPressed && infoPtr == &range) {
    setRangeEnabled(channelChosen());
  }
}

}  // namespace tessaly
