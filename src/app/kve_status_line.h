#pragma once
// The bottom line: the F1 key and the hint of the current help context.
#include <final/final.h>

#include <string>

namespace tessaly {

class TKVEStatusLine : public finalcut::FStatusBar {
 public:
  explicit TKVEStatusLine(finalcut::FWidget* parent);

  static std::string hint(int helpContext);
  void showHint(int helpContext);

  void onMouseDown(finalcut::FMouseEvent* ev) override;
  void onMouseUp(finalcut::FMouseEvent* ev) override;
  void onMouseMove(finalcut::FMouseEvent* ev) override;

 private:
  finalcut::FStatusKey help_{finalcut::FKey::F1, "Help", this};
};

}  // namespace tessaly
