#include "app/kve_theme.h"

namespace tessaly {

void TKVETheme::setColorTheme() {
  static_cast<finalcut::FWidgetColors&>(*this) = finalcut::default8ColorTheme{};
  using C = finalcut::FColor;
  term_fg = C::LightGray;
  titlebar_active_fg = C::White;
  titlebar_active_bg = C::LightGray;
  button_active_fg = C::Black;
  button_active_bg = button_active_focus_bg = button_inactive_bg = C::Green;
  button_active_focus_fg = C::White;
  button_inactive_fg = C::DarkGray;
  button_hotkey_fg = C::Yellow;
  inputfield_active_fg = inputfield_active_focus_fg = C::White;
  inputfield_active_bg = inputfield_active_focus_bg = C::Blue;
  menu_active_focus_fg = C::Black;
  menu_active_focus_bg = C::Green;
  shadow_fg = C::DarkGray;
  // With 8 or 16 colours white and light grey are too close for a title to be read on them.
  if (finalcut::FVTerm::getFOutput()->getMaxColor() < 256) titlebar_active_bg = C::Blue;
}

}  // namespace tessaly
