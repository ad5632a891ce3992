#include "transfer_ui/progress_dialog.h"

#include <signal.h>
#include <termios.h>

#include <chrono>

#include "ui/help_request.h"
#include "ui/message_box.h"
#include "messages/messages.h"

namespace fc = finalcut;

namespace tessaly {
namespace {

// How often the main thread looks at the worker while it runs; the event loop waits no longer
// than this for input meanwhile, so that the timer is not held up behind its wait.
constexpr int kLookMs = 10;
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
  stopWorker();
  stopLooking();
  if (progressState == running) setActive(false);
}

int TProgressDialog::queryDiscontinue() {
  const int answer = titledMessageBox(msg::kStopProcessing, mfOKCancel, msg::kCaution, 2);
  return answer == cmOK ? finished : running;
}

int TProgressDialog::startProgress() { return running; }

int TProgressDialog::stepProgress() {
  std::this_thread::sleep_for(std::chrono::seconds(1));
  return stepCount() <= 60 ? 1 : 0;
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
  progressState = running;
  changeFocus(getFocusWidget(), &cancelButton);
  okButton.hide();
  helpButton.hide();
  setActive(true);
  resetBar();
  // Hidden buttons would otherwise leave their shadows behind.
  redraw();
  hold_ = stop_ = waiting_ = done_ = stoppedOnRequest_ = false;
  steps_ = 0;
  posted_ = nullptr;
  {
    // A stop from outside must reach the main thread, whose wait for input it ends; the worker
    // is born with these held and never takes them.
    sigset_t stops, previous;
    sigemptyset(&stops);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, sig);
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
    worker_ = std::thread{[this] { work(); }};
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }
  startLooking();
}

void TProgressDialog::cancelPressed() {
  if (progressState != running) {
    endModal(cmCancel);
    return;
  }
  if (stopAnswer_ != running) return;  // already stopping
  stopLooking();
  holdWorker(true);
  const int answer = queryDiscontinue();
  // The question's own hint stays on the status line otherwise.
  refreshHint();
  if (answer == running) {
    holdWorker(false);
    startLooking();
    return;
  }
  bool ended;
  {
    std::lock_guard<std::mutex> lock{mutex_};
    stop_ = true;
    posted_ = nullptr;  // the answer may have set the message
    ended = done_ || waiting_;
  }
  resume_.notify_all();
  stopAnswer_ = answer;
  // Mostly the worker is already held between two steps; otherwise the step in hand ends first.
  if (ended)
    finishWork();
  else
    startLooking();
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

void TProgressDialog::postMessage(const char* text) {
  std::lock_guard<std::mutex> lock{mutex_};
  if (!stop_) posted_ = text;
}

void TProgressDialog::restartBar() {
  std::lock_guard<std::mutex> lock{mutex_};
  steps_ = 0;
}

int TProgressDialog::stepCount() {
  std::lock_guard<std::mutex> lock{mutex_};
  return steps_;
}

void TProgressDialog::stopWorker() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock{mutex_};
    stop_ = true;
  }
  resume_.notify_all();
  worker_.join();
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
  if (ev->getTimerId() != lookTimer_) return;
  if (look()) finishWork();
}

void TProgressDialog::work() {
  int result = startProgress();
  bool stopped = false;
  while (result == running) {
    {
      std::unique_lock<std::mutex> lock{mutex_};
      waiting_ = true;
      resume_.wait(lock, [this] { return !hold_ || stop_; });
      waiting_ = false;
      if (stop_) {
        stopped = true;
        break;
      }
      ++steps_;
    }
    result = stepProgress();
  }
  std::lock_guard<std::mutex> lock{mutex_};
  done_ = true;
  stoppedOnRequest_ = stopped;
  result_ = result;
}

void TProgressDialog::startLooking() {
  if (lookTimer_) return;
  lookTimer_ = addTimer(kLookMs);
  savedBlockingTime_ = fc::FKeyboard::getReadBlockingTime();
  fc::FKeyboard::setReadBlockingTime(std::uint64_t(kLookMs) * 1000);
}

void TProgressDialog::stopLooking() {
  if (!lookTimer_) return;
  delTimer(lookTimer_);
  lookTimer_ = 0;
  fc::FKeyboard::setReadBlockingTime(savedBlockingTime_);
}

bool TProgressDialog::look() {
  int steps;
  const char* text;
  bool done;
  {
    std::lock_guard<std::mutex> lock{mutex_};
    steps = steps_;
    text = posted_;
    posted_ = nullptr;
    done = done_;
  }
  if (text) messageText.setText(text);
  const char spinner = done ? '\0' : spinnerNow();
  if (progressBar.repeatCount != steps || progressBar.spinner != spinner) {
    progressBar.repeatCount = std::int16_t(steps);
    progressBar.spinner = spinner;
    progressBar.redraw();
  }
  return done;
}

void TProgressDialog::finishWork() {
  stopLooking();
  worker_.join();
  look();
  const int answer = stopAnswer_;
  stopAnswer_ = running;
  dropTypedAhead();
  if (stoppedOnRequest_) {
    progressState = std::int16_t(answer);
    endProgress();
    stopped(cancelButton);
    if (progressState == closing) endModal(cmCancel);
    return;
  }
  progressState = std::int16_t(result_);
  if (progressState == idle) {
    progressState = std::int16_t(endProgress());
    stopped(okButton);
    // The outcome is shown now rather than after the loop's next wait for input.
    updateTerminal();
    flush();
  }
  if (progressState == closing) endModal(cmCancel);
}

void TProgressDialog::holdWorker(bool hold) {
  {
    std::lock_guard<std::mutex> lock{mutex_};
    hold_ = hold;
  }
  resume_.notify_all();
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
  progressBar.spinner = '\0';
  progressBar.redraw();
}

}  // namespace tessaly
