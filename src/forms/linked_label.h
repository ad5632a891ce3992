#pragma once
// A field's caption: a click on it gives its control the focus the way Tab does, so that the
// form's checks on leaving a field still run.
#include <final/final.h>

namespace tessaly {

class TLinkedLabel : public finalcut::FLabel {
 public:
  TLinkedLabel(const finalcut::FString& caption, finalcut::FWidget* parent)
      : finalcut::FLabel{caption, parent} {}
  void link(finalcut::FWidget* control) { link_ = control; }

 protected:
  void onMouseDown(finalcut::FMouseEvent* ev) override;

 private:
  finalcut::FWidget* link_ = nullptr;
};

}  // namespace tessaly
