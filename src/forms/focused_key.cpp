/*
 * Re-sends a key to the focused widget as a new KeyPress event when the focus has left source.
 */
#include "focused_key.h"

namespace fc = finalcut;

namespace tessaly {

bool passToFocused(fc::FWidget* source, fc::FKeyEvent* ev) {
  fc::FWidget* focused = fc::FWidget::getFocusWidget();
  if (!focused || focused == source) return false;
  fc::FKeyEvent again{fc::Event::KeyPress, ev->key()};
  fc::FApplication::sendEvent(focused, &again);
  return true;
}

}  // namespace tessaly
