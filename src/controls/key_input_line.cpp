/*
 * Filters typed characters against a set before the base line edits with them, and lets empty text
 * skip the inherited validation.
 */
#include "controls/key_input_line.h"

#include <cstring>

#include "messages/commands.h"
#include "controls/control_support.h"

namespace tessaly {

const char kDigitChars[] = "0123456789";
const char kDtmfPauseChars[] = "0123456789abcdABCD*# ";
const char kDtmfChars[] = "0123456789abcdABCD*#";

TKeyInputLine::TKeyInputLine(finalcut::FWidget* parent, int bufferSize, const char* acceptChars,
                             std::unique_ptr<TPictureValidator> validator)
    : TInputLine{parent, bufferSize, std::move(validator)}, acceptChars_(acceptChars) {}

void TKeyInputLine::setData(const void* rec) {
  TInputLine::setData(rec);
  // Undoes the select-all that the inherited setData ends with.
  selectAll(false);
}

bool TKeyInputLine::valid(int command) {
  if (command == cmCancel || command == cmValid || text().empty()) return true;
  return TInputLine::valid(command);
}

void TKeyInputLine::handleKey(finalcut::FKeyEvent* ev) {
  const char c = asciiChar(ev->key());
  // Keys without a printable character give 0 and skip the filter, so cursor and editing keys
  // still work.
  if (c && acceptChars_ && !std::strchr(acceptChars_, c)) {
    // Swallowed, so that it cannot reach a button's hot key either.
    ev->accept();
    return;
  }
  TInputLine::handleKey(ev);
}

}  // namespace tessaly
