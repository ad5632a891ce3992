#pragma once
// A field's label: a click on it moves the focus to the field the way Tab does, so the field
// being left is checked.
#include <final/final.h>

namespace tessaly {

class TLinkLabel : public finalcut::FLabel {
 public:
  TLinkLabel(const finalcut::FString& caption, finalcut::FWidget* parent)
      : finalcut::FLabel{caption, parent} {}

  void onMouseDown(finalcut::FMouseEvent* ev) override;
};

}  // namespace tessaly
