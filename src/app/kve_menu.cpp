/*
 * Runs onOpen ahead of the base class's show, so changes to the items are in place before drawing.
 */
#include "app/kve_menu.h"

namespace fc = finalcut;

namespace tessaly {

void TKVEMenu::show() {
  if (onOpen) onOpen();
  Ctl<fc::FMenu>::show();
}

void TKVEMenu::onKeyPress(fc::FKeyEvent* ev) {
  if (ev->key() == fc::FKey::F1 && onHelp) {
    ev->accept();
    onHelp(getSelectedItem());
    return;
  }
  Ctl<fc::FMenu>::onKeyPress(ev);
}

}  // namespace tessaly
