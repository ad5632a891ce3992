#pragma once
// The menu bar: right-button and two-button clicks never reach it; while a title is highlighted
// its letter opens that menu and F1 explains it.
#include <final/final.h>

namespace tessaly {

class TKVEMenuBar : public finalcut::FMenuBar {
 public:
  using finalcut::FMenuBar::FMenuBar;

  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;
  void onMouseUp(finalcut::FMouseEvent* ev) override;
  void onMouseMove(finalcut::FMouseEvent* ev) override;
};

}  // namespace tessaly
