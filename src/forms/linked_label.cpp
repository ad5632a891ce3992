#include "linked_label.h"

#include "control_support.h"
#include "ctl.h"

namespace tessaly {

void TLinkedLabel::onMouseDown(finalcut::FMouseEvent* ev) {
  if (dropMouseEvent(ev) || ev->getButton() != finalcut::MouseButton::Left) return;
  if (link_ && link_->isShown() && link_->isEnabled()) focusControl(link_);
}

}  // namespace tessaly
