#include "transfer_ui/progress_dialog.h"

#include <termios.h>

#include <chrono>

#include "ui/help_request.h"
#include "ui/message_box.h"
#include "messages/messages.h"

namespace fc = finalcut;

namespace tessaly {
namespace {

constexpr int kSpinnerMs = 100;
constexpr char kSpinner[] = "|/-\\";

// Keys typed while the window was busy were meant for what the user saw then, not for the box
// that reports the outcome.
void dropTypedAhead() {
  tcflush(fc::FTermios::getStdIn(), TCIFLUSH);
  fc::FKeyboard::getInstance().clearKeyBuffer();
}

char spinnerNow() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return kSpinner[(ms / kSpinnerMs) % 4];
}

}  // namespace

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
  stopSpinner();
  if (progressState == running) setActive(false);
}

int TProgressDialog::queryDiscontinue() {
  const int answer = titledMessageBox(msg::kStopProcessing, mfOKCancel, msg::kCaution, 2);
  return answer == cmOK ? finished : running;
}

// A second per step while the bar is at most 60.
int TProgressDialog::startProgress() {
  sleepCut_ = false;
  const bool started = runProcess(
      [this](TStepWorker& w) {
        int steps = 0;
        bool more = true;
        while (more && w.nextStep()) {
          {
            std::unique_lock<std::mutex> lock{sleepMutex_};
            sleep_.wait_for(lock, std::chrono::seconds(1), [this] { return sleepCut_; });
          }
          more = ++steps <= 60;
          w.post([this, steps] { progressed(steps, nullptr); });
        }
        const bool discontinued = w.discontinued();
        w.post([this, discontinued] { processEnded(discontinued); });
      },
      [this] {
        {
          const std::lock_guard<std::mutex> lock{sleepMutex_};
          sleepCut_ = true;
        }
        sleep_.notify_all();
      });
  return started ? running : idle;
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
  ended_ = discontinued_ = false;
  steps_ = 0;
  progressState = std::int16_t(startProgress());
  if (progressState != running) {
    if (progressState == closing) endModal(cmCancel);
    return;
  }
  changeFocus(getFocusWidget(), &cancelButton);
  okButton.hide();
  helpButton.hide();
  setActive(true);
  resetBar();
  // Hidden buttons would otherwise leave their shadows behind.
  redraw();
  startSpinner();
}

void TProgressDialog::cancelPressed() {
  if (progressState != running) {
    endModal(cmCancel);
    return;
  }
  if (asking_ || stopAnswer_ != running) return;  // already asking, or stopping
  stopSpinner();
  worker_.hold(true);
  asking_ = true;
  const int answer = queryDiscontinue();
  asking_ = false;
  // The question's own hint stays on the status line otherwise.
  refreshHint();
  if (ended_) {
    // The process ended while the question was open: its own end stands, whatever the answer.
    finishWork();
    return;
  }
  if (answer == running) {
    worker_.hold(false);
    startSpinner();
    return;
  }
  // Mostly the worker is already held between two steps; otherwise the step in hand ends first.
  stopAnswer_ = answer;
  worker_.discontinue();
  startSpinner();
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

bool TProgressDialog::runProcess(std::function<void(TStepWorker&)> work,
                                 std::function<void()> onStop) {
  return worker_.start(std::move(work), std::move(onStop));
}

void TProgressDialog::progressed(int steps, const char* text) {
  if (progressState != running) return;
  if (text) messageText.setText(text);
  steps_ = steps;
  drawBar();
}

void TProgressDialog::processEnded(bool discontinued) {
  ended_ = true;
  discontinued_ = discontinued;
  // The question's answer decides once it is given.
  if (!asking_) finishWork();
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
  if (ev->getTimerId() == spinnerTimer_) drawBar();
}

void TProgressDialog::finishWork() {
  stopSpinner();
  worker_.join();
  const int answer = stopAnswer_;
  stopAnswer_ = running;
  dropTypedAhead();
  if (discontinued_) {
    progressState = std::int16_t(answer);
    endProgress();
    stopped(cancelButton);
    if (progressState == closing) endModal(cmCancel);
    return;
  }
  progressState = std::int16_t(endProgress());
  stopped(okButton);
  // The outcome is shown now rather than after the loop's next wait for input.
  updateTerminal();
  flush();
  if (progressState == closing) endModal(cmCancel);
}

void TProgressDialog::startSpinner() {
  if (!spinnerTimer_ && progressState == running) spinnerTimer_ = addTimer(kSpinnerMs);
  drawBar();
}

void TProgressDialog::stopSpinner() {
  if (!spinnerTimer_) return;
  delTimer(spinnerTimer_);
  spinnerTimer_ = 0;
}

void TProgressDialog::drawBar() {
  const char spinner = spinnerTimer_ ? spinnerNow() : '\0';
  if (progressBar.repeatCount == steps_ && progressBar.spinner == spinner) return;
  progressBar.repeatCount = std::int16_t(steps_);
  progressBar.spinner = spinner;
  progressBar.redraw();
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
  steps_ = 0;
  progressBar.repeatCount = 0;
  progressBar.spinner = '\0';
  progressBar.redraw();
}

}  // namespace tessaly
