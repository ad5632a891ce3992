#pragma once
// The program's colours: blue desktop, grey windows and menus, green buttons, blue input fields;
// white titles, on blue where the terminal has fewer than 256 colours.
#include <final/final.h>

namespace tessaly {

class TKVETheme final : public finalcut::FWidgetColors {
 public:
  TKVETheme() { TKVETheme::setColorTheme(); }
  finalcut::FString getClassName() const override { return "TKVETheme"; }
  void setColorTheme() override;
};

}  // namespace tessaly
