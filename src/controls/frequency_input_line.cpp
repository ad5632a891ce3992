/*
 * Turns the field's text into frequency units and back, keeping it on the grid of stepIndex_.
 * Validation, step changes and the + and - keys work alike: getValue parses the text, toUnits
 * converts it and formatFrequency writes the result. The range limits and the exempt 0 go to the
 * base class, whose valid() has the last word.
 */
#include "controls/frequency_input_line.h"

#include <cfloat>
#include <cmath>

#include "messages/commands.h"
#include "controls/control_support.h"
#include "ui/message_box.h"
#include "messages/messages.h"
#include "data/records.h"

namespace tessaly {
TFrequencyInputLine::TFrequencyInputLine(finalcut::FWidget* parent, int bufferSize)
    : TFloatInputLine{parent, bufferSize, minFrequency, maxFrequency, 0.0} {}

bool TFrequencyInputLine::getValue(double& out) {
  if (text().empty()) {
    setText(kNoFrequency);
    out = 0.0;
    return true;
  }
  double v = 0;  // a text that is no number reads as 0
  readDecimal(text().c_str(), text().size(), &v);
  if (!std::isfinite(v) || std::fabs(v) >= DBL_MAX) return false;
  out = v;
  return true;
}

bool TFrequencyInputLine::setValue(double frequency) {
  setText(formatFrequency(frequency));
  return true;
}

void TFrequencyInputLine::setChannelStep(int index) {
  if (index == stepIndex_) return;
  stepIndex_ = std::int16_t(index);
  double v = 0;
  // An unset 0 lies below minValue() and is therefore left alone, as is any other value out of
  // range.
  if (getValue(v) && v >= minValue() && v <= maxValue())
    setText(formatFrequency(snapToStep(toUnits(v), stepIndex_)));
  redraw();
}

bool TFrequencyInputLine::isOnStep() {
  double v = 0;
  if (!getValue(v)) return false;
  const Freq10Hz units = toUnits(v);
  return tessaly::isOnStep(units, stepIndex_);
}

bool TFrequencyInputLine::valid(int command) {
  double v = 0;
  // The command is tested first, since getValue fills in an empty text and a cancel must not
  // change the field.
  if (command == cmCancel || command == cmValid || !getValue(v))
    return TFloatInputLine::valid(command);
  const Freq10Hz units = toUnits(v);
  if (units == 0) {
    setText(kNoFrequency);
  } else if (!frequencyAcceptable(units, stepIndex_)) {
    select();
    titledMessageBox(msg::kWrongFrequency, mfWarning | mfOKButton, msg::kWarning);
    selectAll(true);
    return false;
  } else {
    setText(formatFrequency(units));
  }
  redraw();
  return TFloatInputLine::valid(command);
}

void TFrequencyInputLine::draw() {
  TFloatInputLine::draw();
  const int w = int(getWidth());
  if (w < 4) return;
  const TColorPair c = inputLineColor(hasFocus() ? 2 : 1);
  setColor(c.fg, c.bg);
  // Ends one column short of the edge: at width 14 it fills columns 11 to 13 and leaves 14 to the
  // scroll arrow.
  print() << finalcut::FPoint{w - 3, 1} << "MHz";
}

void TFrequencyInputLine::handleKey(finalcut::FKeyEvent* ev) {
  const char c = asciiChar(ev->key());
  if (c == '+' || c == '-') {
    double v = 0;
    Freq10Hz next = 0;
    if (getValue(v) && stepFrequency(toUnits(v), stepIndex_, c == '+', &next)) {
      setText(formatFrequency(next));
      redraw();
    }
    // Accepted whether or not a step was possible, so + and - are never typed into the text.
    ev->accept();
    return;
  }
  TFloatInputLine::handleKey(ev);
}

}  // namespace tessaly
