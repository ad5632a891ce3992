#include "app/kve_menu_bar.h"

#include <cwctype>

#include "app/kve_menu.h"
#include "ui/ctl.h"

namespace fc = finalcut;

namespace tessaly {

// Reached through the highlighted title, which hands the bar every key it does not take itself.
void TKVEMenuBar::onKeyPress(fc::FKeyEvent* ev) {
  fc::FMenuItem* title = getSelectedItem();
  const fc::FKey key = ev->key();
  if (title && onKey && onKey(title, key)) {
    ev->accept();
    return;
  }
  if (title && key == fc::FKey::F1) {
    if (auto* menu = dynamic_cast<TKVEMenu*>(title->getMenu()); menu && menu->onHelp) {
      ev->accept();
      // The bar is left first, as Esc leaves it: the help window hands the focus back to what
      // was focused before, and a title without its bar selected would take every key.
      fc::FKeyEvent esc{fc::Event::KeyPress, fc::FKey::Escape};
      fc::FMenuBar::onKeyPress(&esc);
      menu->onHelp(nullptr);  // no item highlighted: the menu's own context
      return;
    }
  }
  // A plain letter does what Alt with it does: the toolkit's hot keys of the bar are Alt ones.
  if (title && key > fc::FKey(0x20) && key < fc::FKey(0x7f)) {
    const auto lower = std::towlower(wint_t(key));
    for (fc::FMenuItem* item : getItemList()) {
      if (item->isEnabled() && std::towlower(wint_t(item->getHotkey())) == lower) {
        fc::FKeyEvent alt{fc::Event::KeyPress, fc::FKey::Meta_offset + fc::FKey(lower)};
        fc::FApplication::sendEvent(title, &alt);
        if (alt.isAccepted()) ev->accept();
        return;
      }
    }
  }
  fc::FMenuBar::onKeyPress(ev);
}

// The toolkit hands the menu bar its mouse events directly, not through event().
void TKVEMenuBar::onMouseDown(fc::FMouseEvent* ev) {
  if (!dropMouseEvent(ev)) fc::FMenuBar::onMouseDown(ev);
}

void TKVEMenuBar::onMouseUp(fc::FMouseEvent* ev) {
  if (!dropMouseEvent(ev)) fc::FMenuBar::onMouseUp(ev);
}

void TKVEMenuBar::onMouseMove(fc::FMouseEvent* ev) {
  if (!(int(ev->getButton()) & int(fc::MouseButton::Right))) fc::FMenuBar::onMouseMove(ev);
}

}  // namespace tessaly
