#include "cloning_form.h"

#include <algorithm>

#include "cloning_form_commands.h"
#include "commands.h"
#include "help_request.h"
#include "message_box.h"
#include "posted_events.h"

namespace fc = finalcut;

namespace tessaly {
namespace {
const char kInvalidChannel[] = "This channel is invalid.\nSet up the RX Frequency.";
}  // namespace

TCloningForm::TCloningForm(fc::FWidget* parent, const fc::FString& title, int ax, int ay, int bx,
                           int by, const CloningChannelData& blank)
    : TKVEDialog{parent, title, ax, ay, bx, by}, blank_{blank} {
  helpContext = hcCloningForm;
  // This window may be moved and closed from its title bar.
  setTitlebarButtonVisibility(true);

  auto label = [](fc::FLabel& l, fc::FWidget& to, int lx, int ly, int rx, int ry) {
    place(l, lx, ly, rx, ry);
    l.setAccelWidget(&to);
  };
  place(rxFrequency, 22, 2, 38, 3);
  label(rxFrequencyLabel, rxFrequency, 2, 2, 22, 3);
  place(rxChannelStep, 57, 2, 73, 3);
  label(rxChannelStepLabel, rxChannelStep, 40, 2, 56, 3);
  place(txFrequency, 22, 3, 38, 4);
  label(txFrequencyLabel, txFrequency, 2, 3, 22, 4);
  place(txChannelStep, 57, 3, 73, 4);
  label(txChannelStepLabel, txChannelStep, 40, 3, 56, 4);
  place(rfIf, 22, 4, 38, 5);
  label(rfIfLabel, rfIf, 2, 4, 22, 5);
  place(channelSeparation, 22, 5, 38, 6);
  label(channelSeparationLabel, channelSeparation, 2, 5, 22, 6);
  place(mpuClockShift, 22, 6, 38, 7);
  label(mpuClockShiftLabel, mpuClockShift, 2, 6, 22, 7);
  // Buttons: the rectangle includes the shadow.
  place(ok, 17, 8, 28, 9);
  place(cancel, 31, 8, 42, 9);
  place(help, 45, 8, 56, 9);

  ok.addCallback("clicked", [this] {
    if (valid(cmOK)) endModal(cmOK);
  });
  cancel.addCallback("clicked", [this] { endModal(cmCancel); });
  help.addCallback("clicked", [this] { requestHelp(helpContext); });

  focusOrder = {&rxFrequency, &rxChannelStep, &txFrequency, &txChannelStep, &rfIf,
                &channelSeparation, &mpuClockShift, &ok, &cancel, &help};
  fieldOrder_ = {&rxFrequency, &txFrequency, &rfIf, &channelSeparation, &mpuClockShift,
                 &rxChannelStep, &txChannelStep, &ok, &cancel, &help};
  rxFrequency.setFocus();
}

void TCloningForm::setData(const CloningChannelData& rec) {
  rxFrequency.setData(rec.rxFrequency);
  rxChannelStep.setData(&rec.rxChannelStep);
  txFrequency.setData(rec.txFrequency);
  txChannelStep.setData(&rec.txChannelStep);
  rfIf.setData(&rec.rfIf);
  channelSeparation.setData(&rec.channelSeparation);
  mpuClockShift.setData(&rec.mpuClockShift);
  // The selectors ignore a step outside the list; the lines follow what the selectors show.
  rxFrequency.setChannelStep(rxChannelStep.index());
  double rx = 0.0;
  const bool read = rxFrequency.getValue(rx);
  txFrequency.setChannelStep(txChannelStep.index());
  rxUnset_ = read && rx == 0.0;
  redraw();
}

void TCloningForm::getData(CloningChannelData& rec) {
  rxFrequency.getData(rec.rxFrequency);
  rxChannelStep.getData(&rec.rxChannelStep);
  txFrequency.getData(rec.txFrequency);
  txChannelStep.getData(&rec.txChannelStep);
  rfIf.getData(&rec.rfIf);
  channelSeparation.getData(&rec.channelSeparation);
  mpuClockShift.getData(&rec.mpuClockShift);
}

bool TCloningForm::isFieldAllowed(fc::FWidget* control) {
  if (!rxUnset_) return true;
  if (control == &txFrequency) {
    double tx = 0.0;
    return txFrequency.getValue(tx) && tx == 0.0;
  }
  if (control == &txChannelStep) return txChannelStep.index() == 0;
  if (control == &rfIf) return rfIf.index() != 0;
  if (control == &channelSeparation) return channelSeparation.index() != 0;
  if (control == &mpuClockShift) return mpuClockShift.value() != 1;
  return true;
}

bool TCloningForm::valid(int command) {
  if (command != cmOK) return true;
  if (!rxFrequency.valid(command) || !txFrequency.valid(command)) return false;
  if (!rxUnset_) return true;
  for (fc::FWidget* control : {static_cast<fc::FWidget*>(&txFrequency),
                               static_cast<fc::FWidget*>(&txChannelStep),
                               static_cast<fc::FWidget*>(&rfIf),
                               static_cast<fc::FWidget*>(&channelSeparation),
                               static_cast<fc::FWidget*>(&mpuClockShift)}) {
    if (isFieldAllowed(control)) continue;
    titledMessageBox(kInvalidChannel, mfOKButton, "Caution");
    fc::setWidgetFocus(control);
    return false;
  }
  return true;
}

void TCloningForm::rxLineLeft() {
  double rx = 0.0;
  if (!rxFrequency.getValue(rx)) return;
  if (rx != 0.0) {
    rxUnset_ = false;
  } else if (!rxUnset_) {
    setData(blank_);
  }
}

void TCloningForm::onChildFocusOut(fc::FFocusEvent* ev) {
  TKVEDialog::onChildFocusOut(ev);
  // The focus is still on the control being left.
  fc::FWidget* left = getFocusWidget();
  if (left == &rxFrequency) {
    rxLineLeft();
  } else if (rxUnset_ && left && std::find(focusOrder.begin(), focusOrder.end(), left) !=
                                     focusOrder.end()) {
    putEvent(this, [this, left] { handleCommand(cmCheckChannelField, 0, left); });
  }
}

void TCloningForm::checkChannelField(fc::FWidget* control) {
  if (checking_ || isFieldAllowed(control)) return;
  checking_ = true;
  titledMessageBox(kInvalidChannel, mfOKButton, "Caution");
  checking_ = false;
  fc::FWidget* was = getFocusWidget();
  fc::setWidgetFocus(control);
  if (was && was != control) was->redraw();
}

void TCloningForm::handleCommand(int command, int infoInt, fc::FWidget* infoPtr) {
  switch (command) {
    case cmRxStepChanged:
      rxFrequency.setChannelStep(infoInt);
      break;
    case cmTxStepChanged:
      txFrequency.setChannelStep(infoInt);
      break;
    case cmCheckChannelField:
      checkChannelField(infoPtr);
      break;
    default:
      break;
  }
}

void TCloningForm::stepFieldOrder(fc::FWidget* from, int direction) {
  auto it = std::find(fieldOrder_.begin(), fieldOrder_.end(), from);
  if (it == fieldOrder_.end()) return;
  const int n = int(fieldOrder_.size());
  const int i = int(it - fieldOrder_.begin());
  changeFocus(from, fieldOrder_[std::size_t((i + direction + n) % n)]);
}

bool TCloningForm::preKey(fc::FWidget* source, fc::FKeyEvent* ev) {
  const bool inOrder =
      std::find(fieldOrder_.begin(), fieldOrder_.end(), source) != fieldOrder_.end();
  switch (ev->key()) {
    case fc::FKey::Return:
    case fc::FKey::Enter:
      // A focused button presses itself; elsewhere Enter acts as Down.
      if (source == &ok || source == &cancel || source == &help) return false;
      putEvent(this, [this] {
        fc::FWidget* f = getFocusWidget();
        if (std::find(fieldOrder_.begin(), fieldOrder_.end(), f) != fieldOrder_.end())
          stepFieldOrder(f, +1);
      });
      return true;
    case fc::FKey::Down:
      if (!inOrder) return false;
      stepFieldOrder(source, +1);
      return true;
    case fc::FKey::Up:
      if (!inOrder) return false;
      stepFieldOrder(source, -1);
      return true;
    default:
      return false;
  }
}

void TCloningForm::onMouseDown(fc::FMouseEvent* ev) {
  // Unlike the other windows this one may be dragged by its title bar.
  if (dropMouseEvent(ev)) return;
  fc::FDialog::onMouseDown(ev);
}

}  // namespace tessaly
