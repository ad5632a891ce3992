#pragma once
// A push button that sends its command to the form owning it, the way the classic buttons
// do: the command arrives after the key or click has been handled. Its hot key presses it
// without taking the focus; a click takes the focus first, so the field being left is checked.
#include <final/final.h>

#include "ui/ctl.h"

namespace tessaly {

class TCommandButton : public Ctl<finalcut::FButton> {
 public:
  TCommandButton(finalcut::FString&& caption, finalcut::FWidget* parent, int command);
  ~TCommandButton() override;
  TCommandButton(const TCommandButton&) = delete;
  TCommandButton& operator=(const TCommandButton&) = delete;

  int command() const { return command_; }
  // Presses the button as Enter does.
  void press();

  void onAccel(finalcut::FAccelEvent* ev) override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;

 private:
  int command_;
};

}  // namespace tessaly
