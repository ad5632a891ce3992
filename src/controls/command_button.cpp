/*
 * Turns the toolkit's "clicked" callback into a posted command. press(), and through it the hot
 * key, emits that same callback, so they share one path to the form.
 */
#include "controls/command_button.h"

#include "controls/command_target.h"
#include "controls/control_support.h"
#include "ui/posted_events.h"

namespace fc = finalcut;

namespace tessaly {

TCommandButton::TCommandButton(fc::FString&& caption, fc::FWidget* parent, int command)
    : Ctl<fc::FButton>{std::move(caption), parent}, command_{command} {
  addCallback("clicked", [this] { postCommand(this, command_, 0, this); });
}

// Queued commands hold a pointer to this button and must not outlive it.
TCommandButton::~TCommandButton() { cancelPostedEvents(this); }

void TCommandButton::press() { emitCallback("clicked"); }

void TCommandButton::onAccel(fc::FAccelEvent* ev) {
  if (!isEnabled() || !isShown()) return;
  ev->accept();
  press();
}

void TCommandButton::onMouseDown(fc::FMouseEvent* ev) {
  if (ev->getButton() == fc::MouseButton::Left && !hasFocus()) focusControl(this);
  Ctl<fc::FButton>::onMouseDown(ev);
}

}  // namespace tessaly
