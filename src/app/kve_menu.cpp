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
    fc::FMenuItem* highlighted = getSelectedItem();
    // Left first, as Esc leaves it: a menu that the help window closes instead leaves the bar
    // set to drop open the menu of the next title it highlights.
    fc::FKeyEvent esc{fc::Event::KeyPress, fc::FKey::Escape};
    fc::FMenu::onKeyPress(&esc);
    onHelp(highlighted);
    return;
  }
  Ctl<fc::FMenu>::onKeyPress(ev);
}

}  // namespace tessaly
