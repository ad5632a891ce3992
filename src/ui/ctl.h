#pragma once
// Ctl<W> wraps a toolkit widget so that its dialog sees keys first (TKVEDialog::preKey), that a
// key typed ahead of a focus change reaches the control focused now, and that right-button and
// two-button clicks never reach it.
#include <final/final.h>

#include "ui/kve_dialog.h"

namespace tessaly {

// True for the mouse events the application's TMouseChord keeps from the controls.
bool dropMouseEvent(finalcut::FEvent* ev);

// The toolkit hands every key of one keyboard read to the widget focused when the read began,
// so a key typed right after Enter, Tab or Down, or right after a window opened, would land in
// the control just left. When target, a control of a dialog, is not the focused widget, this
// gives the key to the focused widget (of whichever window) and returns true.
bool passKeyToFocus(finalcut::FWidget* target, finalcut::FEvent* ev);

template <class W>
class Ctl : public W {
 public:
  using W::W;

  void onKeyPress(finalcut::FKeyEvent* ev) override {
    if (auto* d = TKVEDialog::of(this); d && d->preKey(this, ev)) {
      ev->accept();
      return;
    }
    W::onKeyPress(ev);
  }

 protected:
  bool event(finalcut::FEvent* ev) override {
    if (dropMouseEvent(ev) || passKeyToFocus(this, ev)) return true;
    return W::event(ev);
  }
};

}  // namespace tessaly
