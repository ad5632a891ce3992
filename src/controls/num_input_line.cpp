/*
 * Checks a typed whole number against a range when the dialog asks, then rewrites it if a format
 * was given. Cancel, cmValid and an empty text skip the range check and go straight to the base
 * class, which also has the last word on an accepted number.
 */
#include "controls/num_input_line.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "messages/commands.h"
#include "controls/control_support.h"
#include "ui/message_box.h"
#include "messages/messages.h"

namespace tessaly {

TNumInputLine::TNumInputLine(finalcut::FWidget* parent, int bufferSize, std::int32_t minValue,
                             std::int32_t maxValue, const char* format)
    : TKeyInputLine{parent, bufferSize, kDigitChars},
      minValue_(minValue),
      maxValue_(maxValue),
      format_(format) {
  setOverwrite(true);
}

void TNumInputLine::focusChanged(bool) { selectAll(false); }

bool TNumInputLine::valid(int command) {
  if (command == cmCancel || command == cmValid || text().empty())
    return TKeyInputLine::valid(command);
  // An overlong number comes back as LONG_MAX instead of wrapping round.
  const long n = std::strtol(text().c_str(), nullptr, 10);
  if (n < minValue_ || n > maxValue_) {
    select();
    char text[96];
    std::snprintf(text, sizeof text, msg::kNumberRangeWhole, long(minValue_), long(maxValue_));
    messageBox(text, mfError | mfOKButton);
    // Selecting comes last, since focusChanged clears the selection.
    selectAll(true);
    return false;
  }
  if (format_) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format_, n);
    setText(buf);
    redraw();
  }
  return TKeyInputLine::valid(command);
}

}  // namespace tessaly
