#pragma once
// Alt pressed and released alone opens the menu bar, like F10; Alt pressed while the bar is
// open closes it, and its release then does not open it again. Fed with the keyboard's shift
// state each time the program is idle (where the terminal can tell it: the Linux console).
namespace tessaly {

class TAltWatch {
 public:
  enum class Action { none, openMenu, closeMenu };

  static constexpr int kAlt = 8;  // the Alt bit of the shift state

  // shiftState: the state now; menuSelected: the menu bar is open; menuReachable: no modal
  // window runs, so that the bar may be opened.
  Action step(int shiftState, bool menuSelected, bool menuReachable = true);

 private:
  bool altSuppress_ = false;
  int lastShiftState_ = 0;
};

}  // namespace tessaly
