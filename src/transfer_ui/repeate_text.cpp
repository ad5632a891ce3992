/*
 * Draws a framed bar whose line is rebuilt from the public fields on every draw, so callers set
 * them and then redraw.
 */
#include "transfer_ui/repeate_text.h"

#include <utility>

#include "ui/kve_dialog.h"

namespace fc = finalcut;

namespace tessaly {

TRepeateText::TRepeateText(fc::FWidget* parent, std::string text, char repeat, std::int16_t scale)
    : fc::FWidget{parent}, repeatChar{repeat}, fullScale{scale}, text_{std::move(text)} {
  unsetFocusable();
}

std::string TRepeateText::getText() const {
  std::string shown = text_;
  // With barWidth 50 and fullScale 128, a count of 64 gives 64 * 50 / 128 = 25 characters.
  if (fullScale > 0 && repeatCount > 0)
    shown.append(std::size_t(int(repeatCount) * int(barWidth) / int(fullScale)), repeatChar);
  if (spinner) shown += spinner;
  return shown;
}

void TRepeateText::placeBar(int ax, int ay, int bx, int by) {
  TKVEDialog::place(*this, ax - 1, ay - 1, bx + 1, by + 1);
  barWidth = std::int16_t(bx - ax);
}

void TRepeateText::draw() {
  const auto& theme = getColorTheme();
  setColor(theme->dialog_fg, theme->dialog_bg);
  fc::drawBorder(this, fc::FRect{fc::FPoint{1, 1}, getSize()});
  std::string line = getText();
  // Blanks erase a longer earlier bar; anything beyond the width, spinner included, is cut.
  line.resize(std::size_t(barWidth), ' ');
  print() << fc::FPoint{2, 2} << fc::FString{line};
}

}  // namespace tessaly
