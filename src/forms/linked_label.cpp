/*
 * Moves the focus to the linked control on a left click, provided one is set, shown and enabled.
 */
#include "forms/linked_label.h"

#include "controls/control_support.h"
#include "ui/ctl.h"

namespace tessaly {

void TLinkedLabel::onMouseDown(finalcut::FMouseEvent* ev) {
  if (dropMouseEvent(ev) || ev->getButton() != finalcut::MouseButton::Left) return;
  if (link_ && link_->isShown() && link_->isEnabled()) focusControl(link_);
}

}  // namespace tessaly
