/*
 * Edits one OptionalFeatureData record through a column of controls, each linked to its caption.
 * setData spreads the record over the controls through fields_, and getData collects it again into
 * the caller's record. The caller's data changes only when getData is called after the form has
 * ended, so dropping the edits means not calling it.
 */
#include "forms/optional_form.h"

#include "messages/commands.h"
#include "ui/help_request.h"

namespace fc = finalcut;

namespace tessaly {

TOptionalForm::TOptionalForm(fc::FWidget* parent, int ax, int ay, int bx, int by,
                             const fc::FString& title)
    : TKVEDialog{parent, title, ax, ay, bx, by} {
  helpContext = hcOptionalForm;
  keepsEditsOnStop = true;
  // This window may be moved and closed from its title bar.
  movable = true;
  showCloseIcon();

  struct Row {
    fc::FWidget& control;
    TLinkedLabel& label;
  };
  const Row rows[] = {
      {mpuClockShift, mpuClockShiftLabel},   {txHighPowerInhibit, txHighPowerInhibitLabel},
      {txTimeoutTimer, txTimeoutTimerLabel}, {txInhibitTimer, txInhibitTimerLabel},
      {talkAroundType, talkAroundTypeLabel}, {txHoldTime, txHoldTimeLabel},
      {scrambler, scramblerLabel},           {pagingAnswerback, pagingAnswerbackLabel}};
  int y = 2;
  for (const Row& r : rows) {
    place(r.control, 26, y, 44, y + 1);
    place(r.label, 2, y, 24, y + 1);
    r.label.link(&r.control);
    ++y;
  }
  // Hidden but still listed in fields_, so the record's scrambler value is loaded and written back
  // with the rest.
  scrambler.hide();
  scramblerLabel.hide();
  // Buttons: the rectangle includes the shadow.
  place(ok, 2, 11, 13, 12);
  place(cancel, 16, 11, 27, 12);
  place(help, 30, 11, 41, 12);

  // This list follows the order of the record's fields, not the screen; a control added to the
  // form must take its record position here as well as a place in focusOrder.
  fields_.add({&mpuClockShift, &txHighPowerInhibit, &txTimeoutTimer, &txInhibitTimer,
               &talkAroundType, &txHoldTime, &scrambler, &pagingAnswerback});
  focusOrder = {&mpuClockShift,
                &txHighPowerInhibit,
                &txTimeoutTimer,
                &txInhibitTimer,
                &talkAroundType,
                &txHoldTime,
                &scrambler,
                &pagingAnswerback,
                &ok,
                &cancel,
                &help};
  mpuClockShift.setFocus();
}

void TOptionalForm::setData(const OptionalFeatureData& rec) {
  lastRecord_ = &rec;
  fields_.setData(&rec, sizeof rec);
}

void TOptionalForm::getData(OptionalFeatureData& rec) const { fields_.getData(&rec, sizeof rec); }

// Only OK checks the controls; any other command may end the form with unfinished input.
bool TOptionalForm::valid(int command) { return command != cmOK || fields_.valid(command); }

bool TOptionalForm::preKey(fc::FWidget* source, fc::FKeyEvent* ev) {
  return moveByFieldKeys(source, ev);
}

void TOptionalForm::handleCommand(int command, int, void*) { handleStandardCommand(command); }

}  // namespace tessaly
