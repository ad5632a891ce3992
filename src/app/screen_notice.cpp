#include "app/screen_notice.h"

#include "state/messages.h"

namespace fc = finalcut;

namespace tessaly {

TScreenNotice::TScreenNotice(fc::FWidget* parent) : fc::FWindow{parent} {
  unsetFocusable();
  setAlwaysOnTop();
  ignorePadding();
  hide();
}

TScreenNotice::~TScreenNotice() {
  if (fc::FApplication::getKeyboardWidget() == this) fc::FApplication::setKeyboardWidget(nullptr);
}

void TScreenNotice::cover() {
  setGeometry(fc::FPoint{1, 1}, fc::FSize{getDesktopWidth(), getDesktopHeight()}, false);
  if (!isShown()) {
    keyboardBefore_ = fc::FApplication::getKeyboardWidget();
    show();
  }
  fc::FApplication::setKeyboardWidget(this);
  raiseWindow(this);
  redraw();
}

void TScreenNotice::uncover() {
  if (!isShown()) return;
  if (fc::FApplication::getKeyboardWidget() == this)
    fc::FApplication::setKeyboardWidget(keyboardBefore_);
  hide();
}

void TScreenNotice::draw() {
  setColor(fc::FColor::White, fc::FColor::Black);
  const std::size_t w = getWidth(), h = getHeight();
  fc::FString text{msg::kScreenTooSmall};
  text = text.left(w);
  for (std::size_t y = 1; y <= h; ++y) print() << fc::FPoint{1, int(y)} << fc::FString(w, L' ');
  print() << fc::FPoint{1, int(h + 1) / 2} << text;
}

void TScreenNotice::onKeyPress(fc::FKeyEvent* ev) { ev->accept(); }

}  // namespace tessaly
