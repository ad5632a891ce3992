/*
 * Passes a key on to the focused control when that is not the source, but declines when the two do
 * not share a TKVEDialog.
 */
#include "key_routing.h"

#include "kve_dialog.h"

namespace fc = finalcut;

namespace tessaly {

bool forwardToFocused(fc::FWidget* source, fc::FKeyEvent* ev) {
  fc::FWidget* focused = fc::FWidget::getFocusWidget();
  if (!focused || focused == source) return false;
  TKVEDialog* window = TKVEDialog::of(source);
  if (!window || TKVEDialog::of(focused) != window) return false;
  fc::FKeyEvent again{fc::Event::KeyPress, ev->key()};
  fc::FApplication::sendEvent(focused, &again);
  return true;
}

}  // namespace tessaly
