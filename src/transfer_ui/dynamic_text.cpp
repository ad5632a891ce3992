/*
 * Wraps the current text to the widget's width at every draw and paints all rows.
 */
#include "transfer_ui/dynamic_text.h"

#include "ui/message_box.h"

namespace fc = finalcut;

namespace tessaly {

TDynamicText::TDynamicText(fc::FWidget* parent) : fc::FWidget{parent} { unsetFocusable(); }

std::string TDynamicText::getText() const { return text_ ? std::string{text_} : std::string{}; }

void TDynamicText::setText(const char* text) {
  text_ = text;
  redraw();
}

void TDynamicText::draw() {
  const auto& theme = getColorTheme();
  setColor(theme->dialog_fg, theme->dialog_bg);
  const int width = int(getWidth()), height = int(getHeight());
  const std::string lines = wrapStaticText(getText(), width);
  std::size_t start = 0;
  for (int y = 1; y <= height; ++y) {
    std::string line;
    // After the last line start is one past the size, so the remaining rows stay empty and substr
    // is not called out of range.
    if (start <= lines.size()) {
      std::size_t end = lines.find('\n', start);
      if (end == std::string::npos) end = lines.size();
      line = lines.substr(start, end - start);
      start = end + 1;
    }
    // Padding with blanks wipes what a longer earlier text left on the row.
    line.resize(std::size_t(width), ' ');
    print() << fc::FPoint{1, y} << fc::FString{line};
  }
}

}  // namespace tessaly
