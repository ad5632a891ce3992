/*
 * Keeps the screen alive while a sink works off its report. sendWithPrintingBox tries the sink
 * once and opens the box only if bytes or an answer are outstanding; from then on a timer pushes
 * the job along with calls that do not wait. The box's closing command is ignored, as the outcome
 * is read from the sink.
 */
#include "print_ui/printing_box.h"

#include <cstring>

#include "messages/commands.h"
#include "messages/print_messages.h"

namespace fc = finalcut;

namespace tessaly {
namespace {

constexpr int kWidth = 34, kHeight = 6;
constexpr int kStepMs = 100;  // the spooler is asked this often; it never waits in the loop
constexpr char kStopKey[] = "Esc";
constexpr char kStopText[] = " Stop";

}  // namespace

TPrintingBox::TPrintingBox(fc::FWidget* parent, PrinterSink& sink)
    : TKVEDialog{parent, kPrintTitle, 0, 0, kWidth, kHeight}, sink_(sink) {
  centre();
  movable = true;
  hint = kPrintingStatus;
  timer_ = addTimer(kStepMs);
}

TPrintingBox::~TPrintingBox() {
  if (timer_) delTimer(timer_);
}

void TPrintingBox::draw() {
  TKVEDialog::draw();
  const auto& colors = *getColorTheme();
  const int w = int(getWidth());
  setColor(colors.dialog_fg, colors.dialog_bg);
  print() << fc::FPoint{1 + (w - int(std::strlen(kPrintingHint))) / 2, 3} << kPrintingHint;
  const int keys = int(std::strlen(kStopKey) + std::strlen(kStopText));
  // Key and text are centred as one string: 3 + 5 characters in a width of 34 start at column 14.
  print() << fc::FPoint{1 + (w - keys) / 2, 4};
  setColor(colors.label_hotkey_fg, colors.dialog_bg);
  print() << kStopKey;
  setColor(colors.dialog_fg, colors.dialog_bg);
  print() << kStopText;
}

void TPrintingBox::onKeyPress(fc::FKeyEvent* ev) {
  if (ev->key() == fc::FKey::Escape || ev->key() == fc::FKey::Escape_mintty) {
    ev->accept();
    // Stopped before the box closes, so the sink already reports failed when sendWithPrintingBox
    // asks it again.
    sink_.stop();
    endModal(cmCancel);
    return;
  }
  TKVEDialog::onKeyPress(ev);
}

void TPrintingBox::onTimer(fc::FTimerEvent*) {
  // Once over, the sink keeps returning its final state, so later ticks can still close the box.
  const bool over = sink_.send(0) != SinkState::sending;
  // The help window may be open over the box: end once the box is on top again.
  if (over && isWindowActive()) endModal(cmOK);
}

SinkState sendWithPrintingBox(fc::FWidget* parent, PrinterSink& sink) {
  const SinkState now = sink.send(0);
  if (now != SinkState::sending) return now;
  {
    TPrintingBox box{parent, sink};
    box.execute();
  }
  const SinkState s = sink.send(0);
  if (s != SinkState::sending) return s;
  // Reached when the box closed with the job still running; stopping it here leaves no job going
  // on unseen.
  sink.stop();
  return SinkState::failed;
}

}  // namespace tessaly
