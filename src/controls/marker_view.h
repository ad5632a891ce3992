#pragma once
// Base of the one-row choosers that end in clickable markers ("|<|>|", "|+|-|"): a press on a
// marker of the focused control, released on the same cell, posts that marker's key; a press on
// an unfocused control only focuses it. Redrawn when the focus comes or goes.
#include <final/final.h>

#include "ui/ctl.h"

namespace tessaly {

class TMarkerView : public Ctl<finalcut::FWidget> {
 public:
  // firstKey / secondKey: posted for the markers at columns w - 4 and w - 2 (0-based).
  TMarkerView(finalcut::FWidget* parent, finalcut::FKey firstKey, finalcut::FKey secondKey);
  ~TMarkerView() override;

 protected:
  // Fills the row in the text colour, writes text from column 1 (0-based) and the markers
  // from column w - 5 in the marker colour.
  void drawRow(const std::string& text, int textColumn, const char* markers);

  void onMouseDown(finalcut::FMouseEvent* ev) override;
  void onMouseDoubleClick(finalcut::FMouseEvent* ev) override;
  void onMouseUp(finalcut::FMouseEvent* ev) override;
  void onFocusIn(finalcut::FFocusEvent* ev) override;
  void onFocusOut(finalcut::FFocusEvent* ev) override;

 private:
  void press(finalcut::FMouseEvent* ev);

  finalcut::FKey firstKey_, secondKey_;
  int pressColumn_ = -1, pressRow_ = -1;
};

}  // namespace tessaly
