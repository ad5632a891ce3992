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
  const std::size_t w = getWidth();
  fc::FString shown = nameText_.left(w);
  shown += fc::FString(w - shown.getLength(), L' ');
  print() << fc::FPoint{1, 1} << shown;
}

}  // namespace tessaly
