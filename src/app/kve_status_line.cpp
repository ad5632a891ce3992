#include "app/kve_status_line.h"

#include "app/command_table.h"
#include "controls/ctl.h"
#include "ui/help_request.h"

namespace fc = finalcut;

namespace tessaly {

TKVEStatusLine::TKVEStatusLine(fc::FWidget* parent) : fc::FStatusBar{parent} {
  help_.addCallback("activate", [] { requestHelp(-1); });
}

std::string TKVEStatusLine::hint(int helpContext) { return menuHint(helpContext); }

void TKVEStatusLine::showHint(int helpContext) {
  setMessage(fc::FString{hint(helpContext)});
  drawMessage();
}

// Right-button and two-button clicks are dropped here too.
void TKVEStatusLine::onMouseDown(fc::FMouseEvent* ev) {
  if (!dropMouseEvent(ev)) fc::FStatusBar::onMouseDown(ev);
}

void TKVEStatusLine::onMouseUp(fc::FMouseEvent* ev) {
  if (!dropMouseEvent(ev)) fc::FStatusBar::onMouseUp(ev);
}

void TKVEStatusLine::onMouseMove(fc::FMouseEvent* ev) {
  if (!(int(ev->getButton()) & int(fc::MouseButton::Right))) fc::FStatusBar::onMouseMove(ev);
}

}  // namespace tessaly
