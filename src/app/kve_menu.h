#pragma once
// A pull-down menu of the menu bar: F1 asks for the help of the highlighted item.
#include <final/final.h>

#include <functional>

#include "controls/ctl.h"

namespace tessaly {

class TKVEMenu : public Ctl<finalcut::FMenu> {
 public:
  using Ctl<finalcut::FMenu>::Ctl;

  std::function<void(finalcut::FMenuItem* highlighted)> onHelp;
  // Called each time the menu is about to open, so that its items can be brought up to date.
  std::function<void()> onOpen;

  void show() override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
};

}  // namespace tessaly
