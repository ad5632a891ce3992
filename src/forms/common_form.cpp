/*
 * Runs the editor for the common settings and holds the cloning channel as a separate copy beside
 * them. setData splits a record in two: the bytes before cloningChannel go to the controls through
 * fields_, the rest into cloningBuffer_; getData joins the two again. The Cloning button edits
 * that buffer in a form of its own, so accepted cloning edits reach a record only when getData is
 * called. The OTAK code's length is checked twice, by a posted command when its line loses the
 * focus and by valid on OK. Two flags, checking_ and returningFocus_, keep the message and the
 * focus move that follows from starting further checks.
 */
#include "forms/common_form.h"

#include <algorithm>

#include "forms/cloning_form.h"
#include "messages/commands.h"
#include "controls/control_support.h"
#include "ui/message_box.h"
#include "messages/messages.h"
#include "ui/posted_events.h"
#include "data/value_lists.h"

namespace fc = finalcut;

namespace tessaly {
namespace {
// The fields end where the cloning channel begins; the Cloning form edits that part.
constexpr std::size_t kFieldBytes = offsetof(CommonData, cloningChannel);
// The field's size counts one byte more than its longest text, so this is the length of a complete
// code.
constexpr std::size_t kOtakCodeLength = kOtakCodeSize - 1;

std::unique_ptr<TPictureValidator> picture(const char* mask) {
  return std::make_unique<TPictureValidator>(mask, false);
}
}  // namespace

// The position in the vector is the memory's number: it gives the caption, the screen row and the
// place in the record.
std::vector<TCommonForm::DtmfMemory> TCommonForm::makeDtmfMemories() {
  std::vector<DtmfMemory> m;
  for (int n = 0; n < kDtmfMemoryCount; ++n) {
    DtmfMemory d;
    d.line = std::make_unique<TKeyInputLine>(this, kDtmfTextSize, kDtmfPauseChars, picture("*!"));
    d.label = std::make_unique<TLinkedLabel>(fc::FString{std::to_string(n)}, this);
    m.push_back(std::move(d));
  }
  return m;
}

TCommonForm::TCommonForm(fc::FWidget* parent, const fc::FString& title, int ax, int ay, int bx,
                         int by, const CloningChannelData& blankCloning)
    : TKVEDialog{parent, title, ax, ay, bx, by},
      blankCloning_{blankCloning},
      cloningBuffer_{blankCloning},
      dcsPolarity{this, dcsPolarityList},
      pagingIdCode{this, kDigitsTextSize, kDigitChars, picture("###")},
      answerbackCode{this, kDigitsTextSize, kDigitChars, picture("###")},
      aniAccessCode{this, kDtmfTextSize, kDtmfPauseChars, picture("*!")},
      aniDisconnectCode{this, kDtmfTextSize, kDtmfPauseChars, picture("*!")},
      otakCode{this, kOtakCodeSize, kDtmfChars, picture("*!")},
      otak{this, otakList, cmOtakChanged} {
  helpContext = hcCommonForm;
  keepsEditsOnStop = true;

  auto label = [](TLinkedLabel& l, fc::FWidget& to, int lx, int ly, int rx, int ry) {
    place(l, lx, ly, rx, ry);
    l.link(&to);
  };
  struct Row {
    fc::FWidget& control;
    TLinkedLabel& label;
    int y;
  };
  // The left column by screen row; rows 10 and 13 stay empty to set the paging codes apart as a
  // group.
  const Row rows[] = {{rotaryBeep, rotaryBeepLabel, 3},
                      {keyBeep, keyBeepLabel, 4},
                      {powerOnBeep, powerOnBeepLabel, 5},
                      {muteOverRide, muteOverRideLabel, 6},
                      {pttScanClear, pttScanClearLabel, 7},
                      {batterySave, batterySaveLabel, 8},
                      {dcsPolarity, dcsPolarityLabel, 9},
                      {pagingIdCode, pagingIdCodeLabel, 11},
                      {answerbackCode, answerbackCodeLabel, 12},
                      {firstToneDelay, firstToneDelayLabel, 14},
                      {dtmfHoldTime, dtmfHoldTimeLabel, 15},
                      {aniAccessCode, aniAccessCodeLabel, 16},
                      {aniDisconnectCode, aniDisconnectCodeLabel, 17},
                      {otakCode, otakCodeLabel, 18}};
  for (const Row& r : rows) {
    place(r.control, 24, r.y, 48, r.y + 1);
    label(r.label, r.control, 2, r.y, 24, r.y + 1);
  }
  place(dtmfMemoryLabel, 53, 2, 77, 3);
  // Memory n sits on row 3 + n, level with the left column: memory 0 is beside rotaryBeep on row
  // 3, memory 6 beside dcsPolarity on row 9.
  for (int n = 0; n < kDtmfMemoryCount; ++n) {
    place(*dtmfMemory[n].line, 53, 3 + n, 77, 4 + n);
    label(*dtmfMemory[n].label, *dtmfMemory[n].line, 50, 3 + n, 53, 4 + n);
  }
  place(otak, 56, 18, 77, 19);
  label(otakLabel, otak, 50, 18, 56, 19);
  // Buttons: the rectangle includes the shadow.
  place(ok, 10, 20, 22, 21);
  place(cancel, 25, 20, 37, 21);
  place(help, 40, 20, 52, 21);
  place(cloning, 55, 20, 67, 21);

  // No offsets are given, so the controls must be added in the order of the record's fields; the
  // DTMF memories come between otakCode and otak.
  fields_.add({&rotaryBeep, &keyBeep, &powerOnBeep, &muteOverRide, &pttScanClear, &batterySave,
               &dcsPolarity, &pagingIdCode, &answerbackCode, &firstToneDelay, &dtmfHoldTime,
               &aniAccessCode, &aniDisconnectCode, &otakCode});
  for (auto& m : dtmfMemory) fields_.add(*m.line);
  fields_.add(otak);

  focusOrder = {&rotaryBeep,   &keyBeep,       &powerOnBeep,       &muteOverRide,   &pttScanClear,
                &batterySave,  &dcsPolarity,   &pagingIdCode,      &answerbackCode, &firstToneDelay,
                &dtmfHoldTime, &aniAccessCode, &aniDisconnectCode, &otakCode};
  for (auto& m : dtmfMemory) focusOrder.push_back(m.line.get());
  // The casts give the braced list one element type, which the loop needs because the controls are
  // of different classes.
  for (fc::FWidget* w : {static_cast<fc::FWidget*>(&otak), static_cast<fc::FWidget*>(&ok),
                         static_cast<fc::FWidget*>(&cancel), static_cast<fc::FWidget*>(&help),
                         static_cast<fc::FWidget*>(&cloning)})
    focusOrder.push_back(w);

  // The Tab ring below names memories 0 to 9 outright, while the loops above follow
  // kDtmfMemoryCount. If the count changes, the ring must change too: the index is not checked.
  auto mem = [this](int n) -> fc::FWidget* { return dtmfMemory[std::size_t(n)].line.get(); };
  // Tab goes row by row across both columns, unlike focusOrder, which finishes the left column
  // first. Memory 7 follows memory 6 directly because row 10 has nothing on the left.
  tabOrder_ = {&rotaryBeep,
               mem(0),
               &keyBeep,
               mem(1),
               &powerOnBeep,
               mem(2),
               &muteOverRide,
               mem(3),
               &pttScanClear,
               mem(4),
               &batterySave,
               mem(5),
               &dcsPolarity,
               mem(6),
               mem(7),
               &pagingIdCode,
               mem(8),
               &answerbackCode,
               mem(9),
               &firstToneDelay,
               &dtmfHoldTime,
               &aniAccessCode,
               &aniDisconnectCode,
               &otakCode,
               &otak,
               &ok,
               &cancel,
               &help,
               &cloning};
  rotaryBeep.setFocus();
}

void TCommonForm::setData(const CommonData& rec) {
  fields_.setData(&rec, kFieldBytes);
  cloningBuffer_ = rec.cloningChannel;
}

void TCommonForm::getData(CommonData& rec) const {
  fields_.getData(&rec, kFieldBytes);
  rec.cloningChannel = cloningBuffer_;
}

// Commands other than OK pass unchecked, so a half-typed code never keeps the user from
// cancelling.
bool TCommonForm::valid(int command) {
  if (command != cmOK) return true;
  if (!fields_.valid(command)) return false;
  const std::size_t length = otakCode.text().size();
  if (length != 0 && length != kOtakCodeLength) {
    refuse(msg::kOtakCodeLength, &otakCode);
    return false;
  }
  // The length is now either zero or complete, so this refuses only an empty code, for instance
  // with otak at index 2 (Killed).
  if (otak.index() != 0 && length != kOtakCodeLength) {
    refuse(msg::kOtakCodeMissing, &otakCode);
    return false;
  }
  return true;
}

void TCommonForm::refuse(const char* message, fc::FWidget* control) {
  checking_ = true;
  titledMessageBox(message, mfOKButton, msg::kCaution);
  checking_ = false;
  // The field that holds the focus meanwhile is not being left by the user.
  returningFocus_ = true;
  focusControl(control);
  returningFocus_ = false;
}

// An empty code passes here even when otak needs one, since the user may still be about to change
// otak; valid settles that on OK.
void TCommonForm::checkOtakCode(fc::FWidget* line) {
  const std::size_t length = otakCode.text().size();
  if (checking_ || length == 0 || length == kOtakCodeLength) return;
  refuse(msg::kOtakCodeLength, line);
}

// The check is posted, not made here, because it may open a message and move the focus while this
// focus change is still under way.
void TCommonForm::onChildFocusOut(fc::FFocusEvent* ev) {
  TKVEDialog::onChildFocusOut(ev);
  // The focus is still on the control being left.
  if (!returningFocus_ && getFocusWidget() == &otakCode)
    putEvent(this, [this] { handleCommand(cmCheckOtakCode, 0, &otakCode); });
}

void TCommonForm::handleCommand(int command, int infoInt, void* infoPtr) {
  (void)infoInt;
  if (handleStandardCommand(command)) return;
  if (command == cmCloning) openCloning();
  if (command == cmCheckOtakCode) checkOtakCode(static_cast<fc::FWidget*>(infoPtr));
  // The OTAK selector and the check boxes report changes that need nothing here.
}

// The form works on its own copy, so anything but OK leaves the buffer as it was. Opening it again
// shows the edits accepted last time, even before this form is closed.
void TCommonForm::openCloning() {
  TCloningForm form{getParentWidget(), "Cloning Channel", 2, 5, 78, 16, blankCloning_};
  form.setData(cloningBuffer_);
  if (form.execute() == cmOK) form.getData(cloningBuffer_);
}

// `from` must be in tabOrder_, which preKey checks first. Hidden controls are passed over, and the
// focus stays put when no other control is shown.
void TCommonForm::stepTabOrder(fc::FWidget* from, int direction) {
  auto it = std::find(tabOrder_.begin(), tabOrder_.end(), from);
  const int n = int(tabOrder_.size()), i = int(it - tabOrder_.begin());
  for (int s = 1; s < n; ++s) {
    // The remainder can be negative, hence the added n. With 29 entries, stepping back from index
    // 0 gives -1, then 28, the Cloning button.
    fc::FWidget* w = tabOrder_[std::size_t(((i + direction * s) % n + n) % n)];
    if (w->isShown()) {
      changeFocus(from, w);
      return;
    }
  }
}

bool TCommonForm::preKey(fc::FWidget* source, fc::FKeyEvent* ev) {
  switch (ev->key()) {
    case fc::FKey::Tab:
    case fc::FKey::Back_tab:
      if (std::find(tabOrder_.begin(), tabOrder_.end(), source) == tabOrder_.end()) return false;
      stepTabOrder(source, ev->key() == fc::FKey::Tab ? +1 : -1);
      return true;
    default:
      // Enter never closes the form from a field.
      return moveByFieldKeys(source, ev);
  }
}

}  // namespace tessaly
