#pragma once
// Ctl<W> wraps a toolkit widget so that its dialog sees keys first (TKVEDialog::preKey) and so
// that right-button and two-button clicks never reach it.
#include <final/final.h>

#include "kve_dialog.h"

namespace tessaly {

// Shared by every wrapped widget: a chord can start over one widget and end over another.
bool dropMouseEvent(finalcut::FEvent* ev);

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
    if (dropMouseEvent(ev)) return true;
    return W::event(ev);
  }
};

}  // namespace tessaly
