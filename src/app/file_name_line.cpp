/*
 * Adds a whole-text selection to the line edit, held in the single flag selected_. Loading and
 * gaining focus set it, the first editing or cursor key clears it, and resetColors shows it by
 * swapping the colours.
 */
#include "app/file_name_line.h"

namespace fc = finalcut;

namespace tessaly {

void TFileNameLine::load(const fc::FString& shown) {
  setText(shown);
  select(true);
}

void TFileNameLine::select(bool on) {
  // An empty field is never selected, so there is no inverted blank.
  selected_ = on && !getText().isEmpty();
  resetColors();
  redraw();
}

void TFileNameLine::resetColors() {
  fc::FLineEdit::resetColors();
  if (selected_ && hasFocus()) {
    const auto fg = getForegroundColor();
    setForegroundColor(getBackgroundColor());
    setBackgroundColor(fg);
  }
}

void TFileNameLine::onKeyPress(fc::FKeyEvent* ev) {
  if (auto* d = TKVEDialog::of(this); d && d->preKey(this, ev)) {
    ev->accept();
    return;
  }
  const fc::FKey k = ev->key();
  const bool printable = k >= fc::FKey(0x20) && k < fc::FKey(0x110000) && k != fc::FKey(0x7f);
  if (selected_) {
    if (printable || k == fc::FKey::Backspace || k == fc::FKey::Del_char || k == fc::FKey::Erase) {
      setText("");
      select(false);
      // A printable key goes on to the base class, which inserts it into the emptied field; a
      // deleting key has done its work already.
      if (!printable) {
        ev->accept();
        return;
      }
    } else if (k == fc::FKey::Left || k == fc::FKey::Right || k == fc::FKey::Home ||
               k == fc::FKey::End) {
      select(false);
    }
  }
  fc::FLineEdit::onKeyPress(ev);
}

void TFileNameLine::onFocusIn(fc::FFocusEvent* ev) {
  fc::FLineEdit::onFocusIn(ev);
  select(true);
}

}  // namespace tessaly
