/*
 * Shows one integer as wrapped text. setValue() only stores the number and asks for a redraw;
 * draw() formats and wraps it again each time.
 */
#include "controls/format_text.h"

#include <cstdio>
#include <sstream>

#include "ui/message_box.h"

namespace fc = finalcut;

namespace tessaly {

TFormatText::TFormatText(fc::FWidget* parent, const char* format)
    : fc::FWidget{parent}, format_(format) {
  unsetFocusable();
}

std::string TFormatText::getText() const {
  if (!format_) return {};
  char buf[256];
  std::snprintf(buf, sizeof buf, format_, int(value_));
  return buf;
}

void TFormatText::setValue(std::int32_t value) {
  value_ = value;
  redraw();
}

void TFormatText::draw() {
  const int w = int(getWidth()), h = int(getHeight());
  if (w <= 0 || h <= 0) return;
  const auto* theme = getColorTheme().get();
  setColor(theme->dialog_fg, theme->dialog_bg);
  std::istringstream lines{wrapStaticText(getText(), w)};
  std::string line;
  for (int y = 1; y <= h; ++y) {
    // Rows past the end of the text are filled with blanks, so a shorter text leaves nothing of a
    // longer one behind.
    if (!std::getline(lines, line)) line.clear();
    line.resize(std::size_t(w), ' ');
    print() << fc::FPoint{1, y} << fc::FString{line};
  }
}

}  // namespace tessaly
