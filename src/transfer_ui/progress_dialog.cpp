#include "transfer_ui/progress_dialog.h"

#include <chrono>
#include <thread>

#include "ui/help_request.h"
#include "ui/message_box.h"
#include "state/messages.h"

namespace fc = finalcut;

namespace tessaly {
namespace {
constexpr std::uint64_t kFastBlockingUs = 1000;
}

TProgressDialog::TProgressDialog(fc::FWidget* parent, int ax, int ay, int bx, int by,
                                 const fc::FString& title)
    : TKVEDialog{parent, title, ax, ay, bx, by} {
  movable = true;  // but no close icon
  centre();
  const int w = bx - ax, h = by - ay;
  place(messageText, 2, 2, w - 2, h - 7);
  progressBar.placeBar(4, h - 6, w - 4, h - 5);
  // Buttons are 12 columns and 2 rows with their shadow.
  const int x = (w - 42) / 2;
  place(okButton, x, h - 3, x + 11, h - 2);
  place(cancelButton, x + 14, h - 3, x + 25, h - 2);
  place(helpButton, x + 28, h - 3, x + 39, h - 2);
  focusOrder = {&okButton, &cancelButton, &helpButton};
  okButton.setFocus();
}

TProgressDialog::~TProgressDialog() {
  cancelStep();
  if (progressState == running) setActive(false);
}

int TProgressDialog::queryDiscontinue() {
  const int answer = titledMessageBox(msg::kStopProcessing, mfOKCancel, msg::kCaution, 2);
  return answer == cmOK ? finished : running;
}

int TProgressDialog::startProgress() { return running; }

int TProgressDialog::stepProgress() {
  std::this_thread::sleep_for(std::chrono::seconds(1));
  return progressBar.repeatCount <= 60 ? 1 : 0;
}

int TProgressDialog::endProgress() {
  titledMessageBox(msg::kEndProgress, mfOKButton, msg::kCaution);
  return idle;
}

void TProgressDialog::okPressed() {
  if (progressState == running) return;
  if (progressState != idle) {
    endModal(cmOK);
    return;
  }
  progressState = std::int16_t(startProgress());
  if (progressState == running) {
    changeFocus(getFocusWidget(), &cancelButton);
    okButton.hide();
    helpButton.hide();
    setActive(true);
    resetBar();
    // Hidden buttons would otherwise leave their shadows behind.
    redraw();
    postStep();
  }
  if (progressState == closing) endModal(cmOK);
}

void TProgressDialog::cancelPressed() {
  if (progressState != running) {
    endModal(cmCancel);
    return;
  }
  cancelStep();
  progressState = std::int16_t(queryDiscontinue());
  // The question's own hint stays on the status line otherwise.
  refreshHint();
  if (progressState == running) {
    postStep();
    return;
  }
  endProgress();
  stopped(cancelButton);
  if (progressState == closing) endModal(cmCancel);
}

void TProgressDialog::helpPressed() {
  if (progressState != running) requestHelp(currentHelpContext());
}

void TProgressDialog::handleCommand(int command, int, void*) {
  switch (command) {
    case cmOK:
      okPressed();
      break;
    case cmCancel:
      cancelPressed();
      break;
    case cmHelp:
      helpPressed();
      break;
    default:
      break;
  }
}

void TProgressDialog::onAccel(fc::FAccelEvent* ev) {
  ev->accept();
  helpPressed();
}

void TProgressDialog::onKeyPress(fc::FKeyEvent* ev) {
  const fc::FKey key = ev->key();
  if (key == fc::FKey::Escape || key == fc::FKey::Escape_mintty) {
    ev->accept();
    cancelPressed();
    return;
  }
  if (key == fc::FKey::Return || key == fc::FKey::Enter) {
    // Only the buttons take the focus, and a focused button presses itself on Enter.
    ev->accept();
    moveFocus(getFocusWidget(), +1);
    return;
  }
  TKVEDialog::onKeyPress(ev);
}

void TProgressDialog::onTimer(fc::FTimerEvent* ev) {
  if (ev->getTimerId() != stepTimer_) return;
  step();
}

void TProgressDialog::postStep() {
  if (stepTimer_) return;
  stepTimer_ = addTimer(0);
  setFastLoop(true);
}

void TProgressDialog::cancelStep() {
  if (stepTimer_) delTimer(stepTimer_);
  stepTimer_ = 0;
  setFastLoop(false);
}

void TProgressDialog::step() {
  cancelStep();
  // The input that arrived during the last block has been handled in this turn of the loop;
  // it may have stopped the process.
  if (progressState != running) return;
  ++progressBar.repeatCount;
  progressBar.redraw();
  progressState = std::int16_t(stepProgress());
  if (progressState == running) {
    postStep();
    return;
  }
  if (progressState == idle) {
    progressState = std::int16_t(endProgress());
    stopped(okButton);
  }
  if (progressState == closing) endModal(cmCancel);
}

void TProgressDialog::stopped(fc::FWidget& focus) {
  resetBar();
  // Pressed with Enter just before it was hidden, OK would come back looking pressed.
  okButton.setUp();
  okButton.show();
  helpButton.show();
  changeFocus(getFocusWidget(), &focus);
  setActive(false);
  redraw();
  refreshHint();
}

void TProgressDialog::setActive(bool active) {
  if (transferActive) *transferActive = active;
}

void TProgressDialog::resetBar() {
  progressBar.repeatCount = 0;
  progressBar.redraw();
}

void TProgressDialog::setFastLoop(bool fast) {
  if (fast == fastLoop_) return;
  fastLoop_ = fast;
  if (fast) {
    savedBlockingTime_ = fc::FKeyboard::getReadBlockingTime();
    fc::FKeyboard::setReadBlockingTime(kFastBlockingUs);
  } else {
    fc::FKeyboard::setReadBlockingTime(savedBlockingTime_);
  }
}

}  // namespace tessaly
