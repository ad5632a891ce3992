/*
 * A window that lies over the whole terminal and holds the keyboard from cover() to uncover(),
 * then hands the keys back to the widget that had them.
 */
#include "app/screen_notice.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "messages/messages.h"
#include "ui/message_box.h"

namespace fc = finalcut;

namespace tessaly {

TScreenNotice::TScreenNotice(fc::FWidget* parent) : fc::FWindow{parent} {
  unsetFocusable();
  setAlwaysOnTop();
  ignorePadding();
  hide();
}

TScreenNotice::~TScreenNotice() {
  // Otherwise the application would keep a pointer to a destroyed widget.
  if (fc::FApplication::getKeyboardWidget() == this) fc::FApplication::setKeyboardWidget(nullptr);
}

void TScreenNotice::cover() {
  setGeometry(fc::FPoint{1, 1}, fc::FSize{getDesktopWidth(), getDesktopHeight()}, false);
  // cover() may be called again while shown, to follow a new size. The former keyboard widget is
  // noted only the first time; later it would be this window itself.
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
  // If another widget has taken the keyboard meanwhile, it keeps it.
  if (fc::FApplication::getKeyboardWidget() == this)
    fc::FApplication::setKeyboardWidget(keyboardBefore_);
  hide();
}

void TScreenNotice::draw() {
  setColor(fc::FColor::White, fc::FColor::Black);
  const int w = int(getWidth()), h = int(getHeight());
  char text[160];
  std::snprintf(text, sizeof text, msg::kScreenTooSmall, w, h);
  // Wrapped to the width with a blank column each side where there is room, and centred.
  const int inner = w > 20 ? w - 2 : w;
  std::vector<std::string> lines;
  std::istringstream wrapped{wrapStaticText(text, inner)};
  for (std::string line; std::getline(wrapped, line);)
    lines.push_back(line.substr(0, std::size_t(inner)));
  for (int y = 1; y <= h; ++y) print() << fc::FPoint{1, y} << fc::FString(std::size_t(w), L' ');
  // With 20 rows and 2 lines, top is 1 + 18 / 2 = 10. Lines beyond the last row are dropped.
  const int top = 1 + std::max(0, (h - int(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size() && top + int(i) <= h; ++i)
    print() << fc::FPoint{1 + (w - int(lines[i].size())) / 2, top + int(i)} << lines[i];
}

// Accepting the key marks it as handled, so it does not go on to accelerators.
void TScreenNotice::onKeyPress(fc::FKeyEvent* ev) { ev->accept(); }

}  // namespace tessaly
