#pragma once
// The menu bar: right-button and two-button clicks never reach it.
#include <final/final.h>

namespace tessaly {

class TKVEMenuBar : public finalcut::FMenuBar {
 public:
  using finalcut::FMenuBar::FMenuBar;

  void onMouseDown(finalcut::FMouseEvent* ev) override;
  void onMouseUp(finalcut::FMouseEvent* ev) override;
  void onMouseMove(finalcut::FMouseEvent* ev) override;
};

}  // namespace tessaly
