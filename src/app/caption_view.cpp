#include "app/caption_view.h"

namespace fc = finalcut;

namespace tessaly {

TCaptionView::TCaptionView(fc::FWidget* parent) : fc::FWidget{parent} {
  unsetFocusable();
  ignorePadding();
}

void TCaptionView::setName(const fc::FString& text) {
  if (text == nameText_) return;
  nameText_ = text;
  redraw();
}

void TCaptionView::draw() {
  ++drawCount_;
  const auto* theme = getColorTheme().get();
  setColor(fc::FColor::Blue, theme->menu_active_bg);
  // Measured in columns: a double-width character takes two, and one that would stick out past
  // the end is left off.
  const std::size_t w = getWidth();
  fc::FString shown;
  std::size_t used = 0;
  for (const wchar_t c : nameText_) {
    const std::size_t cw = fc::getColumnWidth(c);
    if (used + cw > w) break;
    shown += c;
    used += cw;
  }
  shown += fc::FString(w - used, L' ');
  print() << fc::FPoint{1, 1} << shown;
}

}  // namespace tessaly
