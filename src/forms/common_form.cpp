#include "common_form.h"

#include <algorithm>
#include <cstring>

#include "cloning_form.h"
#include "common_form_commands.h"
#include "commands.h"
#include "help_request.h"
#include "message_box.h"
#include "posted_events.h"
#include "value_lists.h"

namespace fc = finalcut;

namespace tessaly {
namespace {
const char kCodeLength[] = "Over the Air Kill Code must be set up by 8 digits.";
const char kCodeMissing[] =
    "Over the Air Kill Code is not set up.\nSet the Code to use the Over the Air Kill.";
constexpr std::size_t kOtakCodeLength = kOtakCodeSize - 1;
}  // namespace

std::vector<TCommonForm::DtmfMemory> TCommonForm::makeDtmfMemories() {
  std::vector<DtmfMemory> m;
  for (int n = 0; n < kDtmfMemoryCount; ++n) {
    DtmfMemory d;
    d.line = std::make_unique<TKeyInputLine>(this);
    d.label = std::make_unique<fc::FLabel>(fc::FString{std::to_string(n)}, this);
    m.push_back(std::move(d));
  }
  return m;
}

TCommonForm::TCommonForm(fc::FWidget* parent, const fc::FString& title, int ax, int ay, int bx,
                         int by, const CloningChannelData& blankCloning)
    : TKVEDialog{parent, title, ax, ay, bx, by},
      blankCloning_{blankCloning},
      cloningBuffer_{blankCloning} {
  helpContext = hcCommonForm;

  auto label = [](fc::FLabel& l, fc::FWidget& to, int lx, int ly, int rx, int ry) {
    place(l, lx, ly, rx, ry);
    l.setAccelWidget(&to);
  };
  struct Row {
    fc::FWidget& control;
    fc::FLabel& label;
    int y;
  };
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

  ok.addCallback("clicked", [this] {
    if (valid(cmOK)) endModal(cmOK);
  });
  cancel.addCallback("clicked", [this] { endModal(cmCancel); });
  help.addCallback("clicked", [this] { requestHelp(helpContext); });
  cloning.addCallback("clicked", [this] { openCloning(); });

  focusOrder = {&rotaryBeep, &keyBeep, &powerOnBeep, &muteOverRide, &pttScanClear,
                &batterySave, &dcsPolarity, &pagingIdCode, &answerbackCode, &firstToneDelay,
                &dtmfHoldTime, &aniAccessCode, &aniDisconnectCode, &otakCode};
  for (auto& m : dtmfMemory) focusOrder.push_back(m.line.get());
  for (fc::FWidget* w : {static_cast<fc::FWidget*>(&otak), static_cast<fc::FWidget*>(&ok),
                         static_cast<fc::FWidget*>(&cancel), static_cast<fc::FWidget*>(&help),
                         static_cast<fc::FWidget*>(&cloning)})
    focusOrder.push_back(w);

  auto mem = [this](int n) -> fc::FWidget* { return dtmfMemory[std::size_t(n)].line.get(); };
  tabOrder_ = {&rotaryBeep,     mem(0),        &keyBeep,      mem(1),        &powerOnBeep,
               mem(2),          &muteOverRide, mem(3),        &pttScanClear, mem(4),
               &batterySave,    mem(5),        &dcsPolarity,  mem(6),        mem(7),
               &pagingIdCode,   mem(8),        &answerbackCode, mem(9),      &firstToneDelay,
               &dtmfHoldTime,   &aniAccessCode, &aniDisconnectCode, &otakCode, &otak,
               &ok,             &cancel,       &help,         &cloning};
  rotaryBeep.setFocus();
}

void TCommonForm::setData(const CommonData& rec) {
  rotaryBeep.setData(&rec.rotaryBeep);
  keyBeep.setData(&rec.keyBeep);
  powerOnBeep.setData(&rec.powerOnBeep);
  muteOverRide.setData(&rec.muteOverRide);
  pttScanClear.setData(&rec.pttScanClear);
  batterySave.setData(&rec.batterySave);
  dcsPolarity.setData(&rec.dcsPolarity);
  pagingIdCode.setData(rec.pagingIdCode);
  answerbackCode.setData(rec.answerbackCode);
  firstToneDelay.setData(&rec.firstToneDelay);
  dtmfHoldTime.setData(&rec.dtmfHoldTime);
  aniAccessCode.setData(rec.aniAccessCode);
  aniDisconnectCode.setData(rec.aniDisconnectCode);
  otakCode.setData(rec.otakCode);
  for (int n = 0; n < kDtmfMemoryCount; ++n) dtmfMemory[std::size_t(n)].line->setData(rec.dtmfMemory[n]);
  otak.setData(&rec.otak);
  cloningBuffer_ = rec.cloningChannel;
}

void TCommonForm::getData(CommonData& rec) {
  rotaryBeep.getData(&rec.rotaryBeep);
  keyBeep.getData(&rec.keyBeep);
  powerOnBeep.getData(&rec.powerOnBeep);
  muteOverRide.getData(&rec.muteOverRide);
  pttScanClear.getData(&rec.pttScanClear);
  batterySave.getData(&rec.batterySave);
  dcsPolarity.getData(&rec.dcsPolarity);
  pagingIdCode.getData(rec.pagingIdCode);
  answerbackCode.getData(rec.answerbackCode);
  firstToneDelay.getData(&rec.firstToneDelay);
  dtmfHoldTime.getData(&rec.dtmfHoldTime);
  aniAccessCode.getData(rec.aniAccessCode);
  aniDisconnectCode.getData(rec.aniDisconnectCode);
  otakCode.getData(rec.otakCode);
  for (int n = 0; n < kDtmfMemoryCount; ++n) dtmfMemory[std::size_t(n)].line->getData(rec.dtmfMemory[n]);
  otak.getData(&rec.otak);
  rec.cloningChannel = cloningBuffer_;
}

bool TCommonForm::valid(int command) {
  if (command != cmOK) return true;
  for (fc::FWidget* w : {static_cast<fc::FWidget*>(&pagingIdCode),
                         static_cast<fc::FWidget*>(&answerbackCode)})
    if (!static_cast<TKeyInputLine*>(w)->valid(command)) return false;
  const std::size_t length = otakCode.getText().getLength();
  if (length != 0 && length != kOtakCodeLength) {
    titledMessageBox(kCodeLength, mfOKButton, "Caution");
    fc::setWidgetFocus(&otakCode);
    return false;
  }
  if (otak.index() != 0 && length != kOtakCodeLength) {
    titledMessageBox(kCodeMissing, mfOKButton, "Caution");
    fc::setWidgetFocus(&otakCode);
    return false;
  }
  return true;
}

void TCommonForm::checkOtakCode(fc::FWidget* line) {
  const std::size_t length = otakCode.getText().getLength();
  if (checking_ || length == 0 || length == kOtakCodeLength) return;
  checking_ = true;
  titledMessageBox(kCodeLength, mfOKButton, "Caution");
  checking_ = false;
  fc::FWidget* was = getFocusWidget();
  fc::setWidgetFocus(line);
  if (was && was != line) was->redraw();
}

void TCommonForm::onChildFocusOut(fc::FFocusEvent* ev) {
  TKVEDialog::onChildFocusOut(ev);
  // The focus is still on the control being left.
  if (getFocusWidget() == &otakCode) putEvent(this, [this] { checkOtakCode(&otakCode); });
}

void TCommonForm::openCloning() {
  TCloningForm form{getParentWidget(), "Cloning Channel", 2, 5, 78, 16, blankCloning_};
  form.setData(cloningBuffer_);
  if (form.execute() == cmOK) form.getData(cloningBuffer_);
}

void TCommonForm::stepTabOrder(fc::FWidget* from, int direction) {
  auto it = std::find(tabOrder_.begin(), tabOrder_.end(), from);
  const int n = int(tabOrder_.size()), i = int(it - tabOrder_.begin());
  for (int s = 1; s < n; ++s) {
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
    case fc::FKey::Return:
    case fc::FKey::Enter:
      // A focused button presses itself; Enter never closes the form from a field.
      if (source == &ok || source == &cancel || source == &help || source == &cloning)
        return false;
      moveFocus(source, +1);
      return true;
    case fc::FKey::Down:
      moveFocus(source, +1);
      return true;
    case fc::FKey::Up:
      moveFocus(source, -1);
      return true;
    default:
      return false;
  }
}

}  // namespace tessaly
