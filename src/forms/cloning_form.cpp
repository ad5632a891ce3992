#include "forms/cloning_form.h"

#include <algorithm>

#include "messages/commands.h"
#include "controls/control_support.h"
#include "ui/message_box.h"
#include "messages/messages.h"
#include "ui/posted_events.h"
#include "data/value_lists.h"

namespace fc = finalcut;

namespace tessaly {
TCloningForm::TCloningForm(fc::FWidget* parent, const fc::FString& title, int ax, int ay, int bx,
                           int by, const CloningChannelData& blank)
    : TKVEDialog{parent, title, ax, ay, bx, by},
      blank_{blank},
      rxChannelStep{this, channelStepList, cmRxStepChanged},
      txChannelStep{this, channelStepList, cmTxStepChanged},
      rfIf{this, rfIfList, cmRfIfChanged},
      channelSeparation{this, channelSeparationList, cmChannelSeparationChanged} {
  helpContext = hcCloningForm;
  keepsEditsOnStop = true;
  // This window may be moved by its title bar and closed from its icon.
  movable = true;
  showCloseIcon();
  auto label = [](TLinkedLabel& l, fc::FWidget& to, int lx, int ly, int rx, int ry) {
    place(l, lx, ly, rx, ry);
    l.link(&to);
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

  fields_.add({&rxFrequency, &rxChannelStep, &txFrequency, &txChannelStep, &rfIf,
               &channelSeparation, &mpuClockShift});

  focusOrder = {&rxFrequency,       &rxChannelStep, &txFrequency, &txChannelStep, &rfIf,
                &channelSeparation, &mpuClockShift, &ok,          &cancel,        &help};
  fieldOrder_ = {&rxFrequency,   &txFrequency,   &rfIf,          &channelSeparation,
                 &mpuClockShift, &rxChannelStep, &txChannelStep, &ok,
                 &cancel,        &help};
  channelFields_.add(txFrequency, ChannelField::txFrequency);
  channelFields_.add(txChannelStep, ChannelField::txChannelStep);
  channelFields_.add(rfIf, ChannelField::rfIf);
  channelFields_.add(channelSeparation, ChannelField::channelSeparation);
  channelFields_.add(mpuClockShift, ChannelField::mpuClockShift);
  rxFrequency.setFocus();
}

void TCloningForm::setData(const CloningChannelData& rec) {
  fields_.setData(&rec, sizeof rec);
  // The selectors ignore a step outside their list; the lines follow what the selectors show.
  rxFrequency.setChannelStep(rxChannelStep.index());
  double rx = 0.0;
  const bool read = rxFrequency.getValue(rx);
  txFrequency.setChannelStep(txChannelStep.index());
  rxUnset_ = read && rx == 0.0;
  redraw();
}

void TCloningForm::getData(CloningChannelData& rec) const { fields_.getData(&rec, sizeof rec); }

bool TCloningForm::isFieldAllowed(fc::FWidget* control) {
  return !rxUnset_ || channelFields_.allowed(control);
}

bool TCloningForm::valid(int command) {
  if (command != cmOK) return true;
  if (!fields_.valid(command)) return false;
  if (!rxUnset_) return true;
  fc::FWidget* refused = channelFields_.firstRefused();
  if (refused) refuse(refused);
  return !refused;
}

void TCloningForm::refuse(fc::FWidget* control) {
  checking_ = true;
  titledMessageBox(msg::kInvalidChannel, mfOKButton, msg::kCaution);
  checking_ = false;
  returnFocus(control);
}

void TCloningForm::returnFocus(fc::FWidget* control) {
  // Leaving the field that happens to hold the focus now must not start a check of its own:
  // two refused fields would hand the focus back and forth for ever.
  returningFocus_ = true;
  focusControl(control);
  returningFocus_ = false;
}

void TCloningForm::rxFrequencyLeft() {
  double rx = 0.0;
  if (!rxFrequency.getValue(rx)) return;
  if (rx != 0.0)
    rxUnset_ = false;
  else if (!rxUnset_)
    setData(blank_);
}

void TCloningForm::onChildFocusOut(fc::FFocusEvent* ev) {
  TKVEDialog::onChildFocusOut(ev);
  if (returningFocus_) return;
  // The focus is still on the control being left.
  fc::FWidget* left = getFocusWidget();
  if (left == &rxFrequency) {
    rxFrequencyLeft();
  } else if (rxUnset_ && left && left->getParentWidget() == this) {
    putEvent(this, [this, left] { handleCommand(cmCheckChannelField, 0, left); });
  }
}

void TCloningForm::checkChannelField(fc::FWidget* control) {
  if (checking_ || isFieldAllowed(control)) return;
  refuse(control);
}

void TCloningForm::handleCommand(int command, int infoInt, void* infoPtr) {
  if (handleStandardCommand(command)) return;
  switch (command) {
    case cmRxStepChanged:
      rxFrequency.setChannelStep(infoInt);
      break;
    case cmTxStepChanged:
      txFrequency.setChannelStep(infoInt);
      break;
    case cmCheckChannelField:
      checkChannelField(static_cast<fc::FWidget*>(infoPtr));
      break;
    default:  // changes of RF IF, separation and the check box need nothing here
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
  const bool listed =
      std::find(fieldOrder_.begin(), fieldOrder_.end(), source) != fieldOrder_.end();
  switch (ev->key()) {
    case fc::FKey::Return:
    case fc::FKey::Enter:
      // A focused button presses itself; elsewhere Enter acts as Down. Taken here rather
      // than posted as a Down key, which keys typed ahead would overtake.
      if (source == &ok || source == &cancel || source == &help) return false;
      [[fallthrough]];
    case fc::FKey::Down:
    case fc::FKey::Up:
      if (!listed) return false;
      stepFieldOrder(source, ev->key() == fc::FKey::Up ? -1 : +1);
      return true;
    default:
      return false;
  }
}

}  // namespace tessaly
