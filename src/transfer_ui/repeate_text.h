#pragma once
// A framed one-line bar: its static text followed by repeatChar, as many as repeatCount stands
// for out of fullScale across the bar's width, then the spinner when there is one. The frame is
// drawn around the bar, outside the bounds given to place().
#include <final/final.h>

#include <cstdint>
#include <string>

namespace tessaly {

class TRepeateText : public finalcut::FWidget {
 public:
  TRepeateText(finalcut::FWidget* parent, std::string text, char repeatChar,
               std::int16_t fullScale);

  std::string getText() const;
  // Bar corners inside the window as for TKVEDialog::place; the frame takes one more column or
  // row on each side.
  void placeBar(int ax, int ay, int bx, int by);

  char repeatChar;
  std::int16_t repeatCount = 0;
  std::int16_t fullScale;
  std::int16_t barWidth = 0;
  // Turned while a process waits, so that a long wait shows as one; '\0' for none.
  char spinner = '\0';

 protected:
  void draw() override;

 private:
  std::string text_;
};

}  // namespace tessaly
