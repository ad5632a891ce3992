/*
 * Ties a label to its field through the toolkit's accelerator widget: a left click focuses the
 * field, and destruction removes the label's callback from it.
 */
#include "link_label.h"

#include "control_support.h"

namespace fc = finalcut;

namespace tessaly {

TLinkLabel::~TLinkLabel() {
  if (fc::FWidget* field = getAccelWidget()) field->delCallback(static_cast<fc::FWidget*>(this));
}

void TLinkLabel::onMouseDown(fc::FMouseEvent* ev) {
  fc::FWidget* field = getAccelWidget();
  if (ev->getButton() != fc::MouseButton::Left || !field) return;
  if (field->isShown() && field->isEnabled() && field->acceptFocus()) focusControl(field);
}

}  // namespace tessaly
