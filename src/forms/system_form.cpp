/*
 * Edits all channels of a SystemData record, one at a time, on a private copy. showChannel loads a
 * channel from systemCopy_ into the controls, and storeChannel checks the controls and writes them
 * back; stepping, copying, jumping and OK all store first. The flags rxUnset_ and bothUnset_
 * record whether the shown channel has an RX frequency yet, which decides which fields may be
 * filled in. Checks made on leaving a field and changes in the selectors arrive through
 * handleCommand. Optional features wait in featureBuffer_ until the channel is stored.
 */
#include "forms/system_form.h"

#include <algorithm>
#include <utility>

#include "messages/commands.h"
#include "controls/control_support.h"
#include "ui/help_request.h"
#include "ui/message_box.h"
#include "messages/messages.h"
#include "forms/number_form.h"
#include "ui/posted_events.h"

namespace fc = finalcut;

namespace tessaly {

namespace {
// A channel's fields end where its optional features begin; the Optional form edits those.
constexpr std::size_t kFieldBytes = offsetof(ChannelData, optionalFeature);
constexpr int kCodeSquelch = 2;  // Selective Call Type "Code Squelch"

// Guards the array index for numbers that come from outside: the record's current channel and the
// answer of the Copy and Jump dialog, where -1 means no channel.
bool validChannel(int n) { return n >= 0 && n < kChannelCount; }
}  // namespace

TSystemForm::TSystemForm(fc::FWidget* parent, int ax, int ay, int bx, int by,
                         const fc::FString& title, const SystemData& defaults)
    : TKVEDialog{parent, title, ax, ay, bx, by}, defaults_{defaults} {
  helpContext = hcSystemForm;
  keepsEditsOnStop = true;

  place(channelCaption, 1, 1, 79, 2);
  struct Row {
    fc::FWidget& control;
    TLinkedLabel& label;
    int left, top, labelLeft, labelRight;
  };
  const Row rows[] = {
      {rxFrequency, rxFrequencyLabel, 24, 2, 1, 23},
      {rxChannelStep, rxChannelStepLabel, 61, 2, 43, 60},
      {txFrequency, txFrequencyLabel, 24, 3, 1, 23},
      {txChannelStep, txChannelStepLabel, 61, 3, 43, 60},
      {rfIf, rfIfLabel, 24, 4, 1, 23},
      {channelSeparation, channelSeparationLabel, 24, 5, 1, 23},
      {rxToneType, rxToneTypeLabel, 24, 7, 1, 23},
      {rxToneCode, rxToneCodeLabel, 61, 7, 43, 60},
      {txToneType, txToneTypeLabel, 24, 8, 1, 23},
      {txToneCode, txToneCodeLabel, 61, 8, 43, 60},
      {busyLockout, busyLockoutLabel, 24, 9, 1, 23},
      {toneLockout, toneLockoutLabel, 24, 10, 1, 23},
      {aniTransmitSequence, aniTransmitSequenceLabel, 24, 11, 1, 23},
      {selectiveCallType, selectiveCallTypeLabel, 24, 13, 1, 23},
      {codeSquelchNo, codeSquelchNoLabel, 61, 13, 43, 60},
      {trunking, trunkingLabel, 24, 14, 1, 23},
      {scanMemory, scanMemoryLabel, 24, 15, 1, 23},
      {priorityChannel, priorityChannelLabel, 24, 16, 1, 23},
  };
  for (const Row& r : rows) {
    // Left column controls end at 42, right column ones at 77.
    place(r.control, r.left, r.top, r.left == 24 ? 42 : 77, r.top + 1);
    place(r.label, r.labelLeft, r.top, r.labelRight, r.top + 1);
    r.label.link(&r.control);
  }
  // Hidden but kept in fields_, so the channel's trunking value survives loading and storing.
  trunking.hide();
  trunkingLabel.hide();

  // Buttons: the rectangle includes the shadow.
  struct Place {
    TCommandButton& button;
    int left, top;
  };
  const Place buttons[] = {{ok, 10, 18},          {cancel, 25, 18},       {help, 40, 18},
                           {feature, 55, 18},     {deleteChannel, 2, 20}, {copyChannel, 17, 20},
                           {jumpChannel, 32, 20}, {nextChannel, 47, 20},  {prevChannel, 62, 20}};
  for (const Place& b : buttons) place(b.button, b.left, b.top, b.left + 12, b.top + 1);
  // F is Feature's hot key; help has F1.
  help.delAccelerator();

  // Record order, covering the bytes before optionalFeature. It differs from the focus order
  // below, so a new field needs a place in both lists.
  fields_.add({&rxFrequency, &rxChannelStep, &txFrequency, &txChannelStep, &rfIf,
               &channelSeparation, &rxToneType, &rxToneCode, &txToneType, &txToneCode, &busyLockout,
               &toneLockout, &aniTransmitSequence, &selectiveCallType, &codeSquelchNo, &trunking,
               &scanMemory, &priorityChannel});
  // The 18 fields come first and the nine buttons after them. isButton counts on that split, so
  // adding or removing a field means changing its offset too.
  fieldOrder_ = {&rxFrequency,
                 &txFrequency,
                 &rfIf,
                 &channelSeparation,
                 &rxToneType,
                 &txToneType,
                 &busyLockout,
                 &toneLockout,
                 &aniTransmitSequence,
                 &selectiveCallType,
                 &trunking,
                 &scanMemory,
                 &priorityChannel,
                 &rxChannelStep,
                 &txChannelStep,
                 &rxToneCode,
                 &txToneCode,
                 &codeSquelchNo,
                 &ok,
                 &cancel,
                 &help,
                 &feature,
                 &deleteChannel,
                 &copyChannel,
                 &jumpChannel,
                 &nextChannel,
                 &prevChannel};
  focusOrder.assign(fieldOrder_.begin(), fieldOrder_.end());
  // The fields checked while the channel has no RX frequency. RX Frequency, RX Channel Step, both
  // tone codes and the hidden Trunking box are not in the list, so they never cause a refusal by
  // this rule.
  const std::pair<fc::FWidget*, ChannelField> blankFields[] = {
      {&txFrequency, ChannelField::txFrequency},
      {&txChannelStep, ChannelField::txChannelStep},
      {&rfIf, ChannelField::rfIf},
      {&channelSeparation, ChannelField::channelSeparation},
      {&rxToneType, ChannelField::rxToneType},
      {&txToneType, ChannelField::txToneType},
      {&busyLockout, ChannelField::busyLockout},
      {&toneLockout, ChannelField::toneLockout},
      {&aniTransmitSequence, ChannelField::aniTransmitSequence},
      {&selectiveCallType, ChannelField::selectiveCallType},
      {&codeSquelchNo, ChannelField::codeSquelchNo},
      {&scanMemory, ChannelField::scanMemory},
      {&priorityChannel, ChannelField::priorityChannel}};
  for (const auto& [control, field] : blankFields) channelFields_.add(*control, field);
  rxFrequency.setFocus();
}

void TSystemForm::setData(const SystemData& rec) {
  systemCopy_ = rec;
  // Only a damaged file can bring another number.
  const int n = validChannel(rec.currentChannel) ? int(rec.currentChannel) : 0;
  showChannel(n);
}

// Hands over the copy, not the controls. Edits on the shown channel are in it only after
// storeChannel has succeeded, which valid does for OK.
void TSystemForm::getData(SystemData& rec) const { rec = systemCopy_; }

bool TSystemForm::valid(int command) { return command != cmOK || storeChannel(); }

// n must be in range, since it indexes the array directly. The controls are overwritten, so edits
// not yet stored are lost: callers that want to keep them run storeChannel first, while
// resetChannel relies on the loss.
void TSystemForm::showChannel(int n) {
  systemCopy_.currentChannel = n;
  ChannelData& ch = systemCopy_.channel[n];
  fields_.setData(&ch, kFieldBytes);
  // The lines follow the steps the selectors show: a selector keeps its previous index when the
  // record holds a value outside its list.
  rxFrequency.setChannelStep(rxChannelStep.index());
  double rx = 0.0, tx = 0.0;
  const bool rxRead = rxFrequency.getValue(rx);
  txFrequency.setChannelStep(txChannelStep.index());
  const bool txRead = txFrequency.getValue(tx);
  // Switching the list resets the code, so load it again.
  rxToneCode.setToneType(rxToneType.index());
  rxToneCode.setData(&ch.rxToneCode);
  txToneCode.setToneType(txToneType.index());
  txToneCode.setData(&ch.txToneCode);
  featureBuffer_ = ch.optionalFeature;
  // Only a zero that could be read counts as unset; a line whose text gives no value leaves the
  // channel treated as set. bothUnset_ further needs a zero on the TX side and allows the one-time
  // copy in rxFrequencyLeft.
  rxUnset_ = rxRead && rx == 0.0;
  bothUnset_ = rxUnset_ && txRead && tx == 0.0;
  // Every control has redrawn itself with its value, the caption too.
  channelCaption.setValue(n);
}

bool TSystemForm::controlsValid() { return fields_.valid(cmOK); }

// All checks come before the first write, so a false return leaves systemCopy_ as it was and the
// focus, after a rule of this form has failed, on the field to correct. Without an RX frequency
// the blank-field rule applies; with one, the code squelch rule does. Callers must not change
// channel after false.
bool TSystemForm::storeChannel() {
  if (!controlsValid()) return false;
  if (rxUnset_) {
    if (fc::FWidget* refused = channelFields_.firstRefused()) {
      titledMessageBox(msg::kInvalidChannel, mfOKButton, msg::kCaution);
      focusControl(refused);
      return false;
    }
  } else if (!codeSquelchAllowed()) {
    titledMessageBox(msg::kNeedCodeSquelch, mfOKButton, msg::kCaution);
    focusControl(&codeSquelchNo);
    return false;
  }
  ChannelData& ch = systemCopy_.channel[systemCopy_.currentChannel];
  fields_.getData(&ch, kFieldBytes);
  ch.optionalFeature = featureBuffer_;
  // Storing a channel marked as priority takes the mark from the others. The loop clears this
  // channel as well, so its mark is set again afterwards.
  if (ch.priorityChannel == 1) {
    for (ChannelData& other : systemCopy_.channel) other.priorityChannel = 0;
    ch.priorityChannel = 1;
  }
  return true;
}

void TSystemForm::stepChannel(int direction) {
  if (!storeChannel()) return;
  // Wraps at both ends: from the last channel, +1 gives kChannelCount and becomes 0; from channel
  // 0, -1 becomes kChannelCount - 1.
  int n = systemCopy_.currentChannel + direction;
  if (n > kChannelCount - 1) n = 0;
  if (n < 0) n = kChannelCount - 1;
  showChannel(n);
}

// Replaces the whole channel, optional features included, with the default of the same number and
// reloads the controls, which also works out the unset flags afresh. Nothing is stored or checked
// first.
void TSystemForm::resetChannel() {
  const int n = systemCopy_.currentChannel;
  systemCopy_.channel[n] = defaults_.channel[n];
  showChannel(n);
}

bool TSystemForm::isFieldAllowed(const fc::FWidget* c) {
  return !rxUnset_ || channelFields_.allowed(c);
}

// A code may stand only beside the Code Squelch call type; with another type the line must hold
// the blank text.
bool TSystemForm::codeSquelchAllowed() const {
  return selectiveCallType.index() == kCodeSquelch || codeSquelchNo.text() == kBlankCodeSquelch;
}

// The selector takes its index as a 16-bit value through a pointer, the same form it has in the
// record.
void TSystemForm::setSelector(TSelectText& s, int index) {
  const std::uint16_t v = std::uint16_t(index);
  s.setData(&v);
}

void TSystemForm::setCodeSquelchText(const char* text) {
  char buf[kDigitsTextSize] = {};
  std::snprintf(buf, sizeof buf, "%s", text);
  codeSquelchNo.setData(buf);
  codeSquelchNo.redraw();
}

// Brings the unset flags up to date with the RX line. Unreadable text changes nothing, and neither
// does a zero on a channel that was already unset.
void TSystemForm::rxFrequencyLeft() {
  double rx = 0.0;
  if (!rxFrequency.getValue(rx)) return;
  if (rx != 0.0) {
    rxUnset_ = false;
    // A new channel's TX side starts as a copy of its RX side, once.
    if (bothUnset_ && rxFrequency.isOnStep()) {
      const int step = rxChannelStep.index();
      setSelector(txChannelStep, step);
      txFrequency.setValue(rx);
      txFrequency.setChannelStep(step);
      txFrequency.redraw();
      bothUnset_ = false;
    }
  } else if (!rxUnset_) {
    // The channel had a frequency and it was cleared: the channel goes.
    resetChannel();
  }
}

// RX Frequency is handled at once, so rxUnset_ is current before another field is judged by it.
// The other checks may open a message and move the focus back, so they are posted and run after
// this focus change instead of in the middle of it.
void TSystemForm::onChildFocusOut(fc::FFocusEvent* ev) {
  fc::FDialog::onChildFocusOut(ev);
  // The focus is still on the control being left.
  fc::FWidget* left = getFocusWidget();
  // Ignores a focus change with no previous control or one whose control is not a direct child of
  // this form.
  if (!left || left->getParentWidget() != this) return;
  if (left == &rxFrequency) {
    rxFrequencyLeft();
  } else if (rxUnset_) {
    putEvent(this, [this, left] { handleCommand(cmCheckChannelField, 0, left); });
  } else if (left == &codeSquelchNo) {
    putEvent(this, [this] { handleCommand(cmCheckCodeSquelch, 0, &codeSquelchNo); });
  }
}

void TSystemForm::checkChannelField(fc::FWidget* control) {
  // The rule is tested again here because the channel may have changed since the check was posted.
  // The flag drops checks that arrive while the message is open or the focus is being returned,
  // which would otherwise stack a second message on the first.
  if (fieldCheckActive_ || isFieldAllowed(control)) return;
  fieldCheckActive_ = true;
  titledMessageBox(msg::kInvalidChannel, mfOKButton, msg::kCaution);
  focusControl(control);
  fieldCheckActive_ = false;
}

void TSystemForm::checkCodeSquelch() {
  if (fieldCheckActive_ || codeSquelchAllowed()) return;
  fieldCheckActive_ = true;
  titledMessageBox(msg::kNeedCodeSquelch, mfOKButton, msg::kCaution);
  focusControl(&codeSquelchNo);
  fieldCheckActive_ = false;
}

void TSystemForm::runOptionalForm() {
  // A channel without an RX frequency has no features to edit, so the form is not opened.
  if (rxUnset_) {
    titledMessageBox(msg::kInvalidChannel, mfOKButton, msg::kWarning);
    return;
  }
  TOptionalForm form{fc::FWidget::getMainWidget(), 16, 3, 63, 17, "Optional Feature"};
  form.setData(featureBuffer_);
  // Every result but cmCancel takes the edits over. They reach only featureBuffer_; storeChannel
  // later puts them in the channel, and showing a channel again before that discards them.
  if (form.execute() != cmCancel) form.getData(featureBuffer_);
}

// Returns the chosen number, or -1 if the dialog ended other than with OK or its line was empty.
// Copy refuses the shown channel, since copying it onto itself does nothing; Jump accepts it.
int TSystemForm::askChannel(bool copy) {
  const int shown = systemCopy_.currentChannel;
  TNumberForm form{fc::FWidget::getMainWidget(),
                   17,
                   3,
                   62,
                   13,
                   copy ? "Copy" : "Jump",
                   copy ? "Copy this setting" : "Make a Jump",
                   copy ? "into" : "to",
                   shown,
                   !copy,
                   copy ? msg::kSameChannel : nullptr};
  form.helpContext = copy ? hcCopyChannel : hcJumpChannel;
  form.setData(shown);
  if (form.execute() != cmOK) return -1;
  return form.getData();
}

bool TSystemForm::isButton(const fc::FWidget* w) const {
  // Skips the 18 fields at the front of fieldOrder_; only what follows them is a button.
  return std::find(fieldOrder_.begin() + 18, fieldOrder_.end(), w) != fieldOrder_.end();
}

void TSystemForm::handleCommand(int command, int infoInt, void* infoPtr) {
  // Commands common to the dialogs are dealt with first; the switch sees only those left over.
  if (handleStandardCommand(command)) return;
  switch (command) {
    case cmCheckChannelField:
      checkChannelField(static_cast<fc::FWidget*>(infoPtr));
      break;
    case cmCheckCodeSquelch:
      checkCodeSquelch();
      break;
    case cmRxStepChanged:
      // infoInt is the selector's new index. The frequency line has to follow it at once, as its
      // on-step test depends on the step.
      rxFrequency.setChannelStep(infoInt);
      break;
    case cmTxStepChanged:
      txFrequency.setChannelStep(infoInt);
      break;
    case cmRxToneTypeChanged:
      rxToneCode.setToneType(infoInt);
      break;
    case cmTxToneTypeChanged:
      txToneCode.setToneType(infoInt);
      break;
    case cmAniChanged:
      // ANI and Code Squelch exclude each other. Turning ANI on quietly resets the call type and
      // blanks the code, while choosing Code Squelch with ANI on, in the next case, is refused
      // with a message.
      if (infoInt != 0 && selectiveCallType.index() == kCodeSquelch) {
        setSelector(selectiveCallType, 0);
        setCodeSquelchText(kBlankCodeSquelch);
      }
      break;
    case cmSelectiveCallChanged:
      if (infoInt == kCodeSquelch) {
        if (aniTransmitSequence.index() != 0) {
          titledMessageBox(msg::kAniBlocksCodeSquelch, mfOKButton, msg::kWarning);
          setSelector(selectiveCallType, 0);
        }
      } else {
        // Any other call type blanks the code, which keeps codeSquelchAllowed true for the new
        // selection.
        setCodeSquelchText(kBlankCodeSquelch);
      }
      break;
    case cmFeature:
      runOptionalForm();
      break;
    case cmDeleteChannel:
      resetChannel();
      break;
    case cmCopyChannel:
    case cmJumpChannel: {
      // The copy below reads systemCopy_, so the controls must be stored before it. If they are
      // refused, the dialog does not open.
      if (!storeChannel()) break;
      const bool copy = command == cmCopyChannel;
      const int target = askChannel(copy);
      // An emptied number line reads -1: nothing to copy to or show.
      if (!validChannel(target)) break;
      // Copies the whole channel, optional features included, over the target. The target is then
      // shown, so further edits go to the copy and not to the source.
      if (copy) systemCopy_.channel[target] = systemCopy_.channel[systemCopy_.currentChannel];
      showChannel(target);
      break;
    }
    case cmNextChannel:
      stepChannel(+1);
      break;
    case cmPrevChannel:
      stepChannel(-1);
      break;
    default:
      break;
  }
}

bool TSystemForm::preKey(fc::FWidget* source, fc::FKeyEvent* ev) {
  switch (ev->key()) {
    case fc::FKey::Return:
    case fc::FKey::Enter:
      if (isButton(source)) return false;  // the button presses itself
      // Enter acts as Down.
      postKey(this, fc::FKey::Down);
      return true;
    case fc::FKey::Down:
    case fc::FKey::Up:
      // Up and Down are used up even when the source is not in the list; then the focus just stays
      // where it is.
      if (std::find(fieldOrder_.begin(), fieldOrder_.end(), source) != fieldOrder_.end())
        moveFocus(source, ev->key() == fc::FKey::Down ? +1 : -1);
      return true;
    case fc::FKey::Page_down:
      // Paging stores the shown channel first, so a refused field keeps it on the screen.
      stepChannel(+1);
      return true;
    case fc::FKey::Page_up:
      stepChannel(-1);
      return true;
    default:
      return false;
  }
}

void TSystemForm::onKeyPress(fc::FKeyEvent* ev) {
  // Arrow keys a control leaves alone do not move the focus here.
  switch (ev->key()) {
    case fc::FKey::Left:
    case fc::FKey::Right:
    case fc::FKey::Up:
    case fc::FKey::Down:
      // Accepting the key ends its handling here, so the base class never sees it.
      ev->accept();
      return;
    default:
      TKVEDialog::onKeyPress(ev);
  }
}

}  // namespace tessaly
