#include "app/kve_menu_bar.h"

#include "ui/ctl.h"

namespace fc = finalcut;

namespace tessaly {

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
