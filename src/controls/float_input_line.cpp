/*
 * Adds a range check and a fixed number layout to the masked key input line. valid() runs both
 * before handing the text to the inherited validation, so the picture check sees the rewritten
 * form.
 */
#include "controls/float_input_line.h"

#include <cstdio>

#include "messages/commands.h"
#include "controls/control_support.h"
#include "image/frequency.h"
#include "ui/message_box.h"
#include "messages/messages.h"

namespace tessaly {

TFloatInputLine::TFloatInputLine(finalcut::FWidget* parent, int bufferSize, double minValue,
                                 double maxValue, double exemptValue)
    : TKeyInputLine{parent, bufferSize, nullptr,
                    std::make_unique<TPictureValidator>(kFrequencyPicture, true)},
      minValue_(minValue),
      maxValue_(maxValue),
      exemptValue_(exemptValue) {
  setOverwrite(true);
}

// Clears the selection on arrival and on leaving, in place of the inherited select-all.
void TFloatInputLine::focusChanged(bool) { selectAll(false); }

bool TFloatInputLine::valid(int command) {
  if (command == cmCancel || command == cmValid || text().empty())
    return TKeyInputLine::valid(command);
  double v = 0;  // a text that is no number reads as 0
  readDecimal(text().c_str(), text().size(), &v);
  if (v != exemptValue_ && (v < minValue_ || v > maxValue_)) {
    select();
    char text[96];
    std::snprintf(text, sizeof text, msg::kNumberRangeDecimal, minValue_, maxValue_);
    messageBox(text, mfError | mfOKButton);
    // Comes last, because taking the focus in select() can run focusChanged, which clears the
    // selection.
    selectAll(true);
    return false;
  }
  char buf[64];
  // 145.5 becomes "145.50000", nine characters wide.
  std::snprintf(buf, sizeof buf, "%09.5f", v);
  setText(buf);
  redraw();
  return TKeyInputLine::valid(command);
}

}  // namespace tessaly
