#include "app/kve_status_line.h"

#include "app/command_table.h"
#include "messages/commands.h"
#include "ui/ctl.h"
#include "ui/help_request.h"

namespace fc = finalcut;

namespace tessaly {

TKVEStatusLine::TKVEStatusLine(fc::FWidget* parent) : fc::FStatusBar{parent} {
  help_.addCallback("activate", [] { requestHelp(-1); });
}

TKVEStatusLine::TKeyGap::TKeyGap(TKVEStatusLine* bar) : fc::FWidget{bar}, bar_{*bar} {
  unsetFocusable();
  ignorePadding();
  setDisable();
  place();
}

void TKVEStatusLine::TKeyGap::place() {
  // After the leading blank and the key's name.
  const auto name = fc::getColumnWidth(fc::FVTerm::getFOutput()->getKeyName(fc::FKey::F1));
  setGeometry(fc::FPoint{int(name) + 2, 1}, fc::FSize{1, 1}, false);
  adjustSize();  // its place on the screen, from the bar's
}

void TKVEStatusLine::TKeyGap::draw() {
  const auto& theme = getColorTheme();
  const bool active = bar_.help_.isActivated() || bar_.help_.hasMouseFocus();
  if (active)
    setColor(theme->statusbar_active_fg, theme->statusbar_active_bg);
  else
    setColor(theme->statusbar_fg, theme->statusbar_bg);
  print() << fc::FPoint{1, 1} << ' ';
}

std::string TKVEStatusLine::hint(int helpContext) { return menuHint(helpContext); }

void TKVEStatusLine::showHint(int helpContext) {
  setMessage(fc::FString{hint(helpContext)});
  // setMessage only stores the text; this puts it on the screen.
  drawMessage();
}

// The toolkit moves the bar to the new last line without moving its children: the gap would
// stay on the old one, and the dash show, once the terminal grows.
void TKVEStatusLine::adjustSize() {
  fc::FStatusBar::adjustSize();
  gap_.place();
}

// Right-button and two-button clicks are dropped here too.
void TKVEStatusLine::onMouseDown(fc::FMouseEvent* ev) {
  if (!dropMouseEvent(ev)) fc::FStatusBar::onMouseDown(ev);
}

void TKVEStatusLine::onMouseUp(fc::FMouseEvent* ev) {
  if (!dropMouseEvent(ev)) fc::FStatusBar::onMouseUp(ev);
}

void TKVEStatusLine::onMouseMove(fc::FMouseEvent* ev) {
  // Buttons are tested as bits, so a move with the right button held is dropped whatever else is
  // pressed.
  if (!(int(ev->getButton()) & int(fc::MouseButton::Right))) fc::FStatusBar::onMouseMove(ev);
}

}  // namespace tessaly
