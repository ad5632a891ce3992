#pragma once
// The menu bar: right-button and two-button clicks never reach it; while a title is highlighted
// its letter opens that menu and F1 explains it.
#include <final/final.h>

#include <functional>

namespace tessaly {

class TKVEMenuBar : public finalcut::FMenuBar {
 public:
  using finalcut::FMenuBar::FMenuBar;

  // Sees first the keys given to a highlighted title (target); true = taken.
  std::function<bool(finalcut::FWidget* target, finalcut::FKey key)> onKey;

  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;
  void onMouseUp(finalcut::FMouseEvent* ev) override;
  void onMouseMove(finalcut::FMouseEvent* ev) override;
};

}  // namespace tessaly
