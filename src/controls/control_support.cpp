/*
 * Shared helpers that controls call while they handle keys, move the focus and draw. The key
 * helpers offer a key to the dialog, map control-key aliases, test for printable characters and
 * queue a press for later delivery. The colour helpers turn a small entry number into theme
 * colours, read afresh at each call, so nothing is stored here.
 */
#include "controls/control_support.h"

#include "ui/kve_dialog.h"
#include "ui/posted_events.h"

namespace fc = finalcut;
using fc::FKey;

namespace tessaly {

// When TKVEDialog::of finds no dialog, the key counts as not taken.
bool dialogTakesKey(fc::FWidget* control, fc::FKeyEvent* ev) {
  if (auto* d = TKVEDialog::of(control); d && d->preKey(control, ev)) {
    ev->accept();
    return true;
  }
  return false;
}

FKey ctrlToArrow(FKey key) {
  switch (key) {
    case FKey::Ctrl_s:
      return FKey::Left;
    case FKey::Ctrl_d:
      return FKey::Right;
    case FKey::Ctrl_e:
      return FKey::Up;
    case FKey::Ctrl_x:
      return FKey::Down;
    case FKey::Ctrl_a:
      return FKey::Home;
    case FKey::Ctrl_f:
      return FKey::End;
    case FKey::Ctrl_g:
      return FKey::Del_char;
    case FKey::Ctrl_v:
      return FKey::Insert;
    case FKey::Ctrl_r:
      return FKey::Page_up;
    case FKey::Ctrl_c:
      return FKey::Page_down;
    case FKey::Ctrl_h:
      return FKey::Backspace;
    default:
      return key;
  }
}

char asciiChar(FKey key) {
  const auto k = static_cast<std::uint32_t>(key);
  return (k >= 0x20 && k <= 0x7E) ? char(k) : '\0';
}

// Null or a control that already has the focus is a no-op, so no extra focus events arise.
void focusControl(fc::FWidget* control) {
  if (!control || control->hasFocus()) return;
  if (auto* d = TKVEDialog::of(control))
    d->changeFocus(fc::FWidget::getFocusWidget(), control);
  else
    fc::setWidgetFocus(control);
}

void postKey(fc::FWidget* owner, FKey key) {
  // The focus is looked up when the queued call runs, so a focus change made in the meantime
  // decides who gets the key. With no focused widget the key is dropped.
  putEvent(owner, [key] {
    if (auto* w = fc::FWidget::getFocusWidget()) {
      fc::FKeyEvent ev{fc::Event::KeyPress, key};
      fc::FApplication::sendEvent(w, &ev);
    }
  });
}

namespace {
const fc::FWidgetColors& theme() { return *fc::FWidget::getColorTheme(); }
}  // namespace

TColorPair selectorColor(int entry) {
  const auto& t = theme();
  switch (entry) {
    case 2:
      return {t.inputfield_active_focus_fg, t.inputfield_active_focus_bg};
    case 3:
      return {t.button_active_fg, t.button_active_bg};
    case 4:
      return {t.button_active_focus_fg, t.button_active_focus_bg};
    default:
      return {t.inputfield_active_fg, t.inputfield_active_bg};
  }
}

TColorPair inputLineColor(int entry) {
  const auto& t = theme();
  switch (entry) {
    case 2:
      return {t.inputfield_active_focus_fg, t.inputfield_active_focus_bg};
    case 3:
      // Entry 2 with its colours swapped, so that selected text stands out from the rest of the
      // focused line.
      return {t.inputfield_active_focus_bg, t.inputfield_active_focus_fg};
    case 4:
      return {t.button_hotkey_fg, t.inputfield_active_focus_bg};
    default:
      return {t.inputfield_active_fg, t.inputfield_active_bg};
  }
}

TColorPair clusterColor(int entry) {
  const auto& t = theme();
  switch (entry) {
    case 2:
      return {t.toggle_button_active_focus_fg, t.toggle_button_active_focus_bg};
    case 3:
      return {t.label_hotkey_fg, t.dialog_bg};
    case 4:
      return {t.label_inactive_fg, t.dialog_bg};
    default:
      return {t.dialog_fg, t.dialog_bg};
  }
}

void markFocus(bool on) {
  if (fc::FVTerm::getFOutput()->isMonochron()) fc::FVTerm::setReverse(on);
}

}  // namespace tessaly
