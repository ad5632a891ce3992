#pragma once
// Covers the whole terminal with one line of text while the terminal is smaller than the
// program's 80 x 25 screen, and takes the keys meanwhile.
#include <final/final.h>

namespace tessaly {

class TScreenNotice : public finalcut::FWindow {
 public:
  explicit TScreenNotice(finalcut::FWidget* parent);
  ~TScreenNotice() override;

  void cover();  // place over the terminal as it is now, show and take the keys
  void uncover();

 protected:
  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;

 private:
  finalcut::FWidget* keyboardBefore_ = nullptr;
};

}  // namespace tessaly
