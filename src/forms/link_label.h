#pragma once
// A field's label: a click on it moves the focus to the field the way Tab does, so the field
// being left is checked. It may be destroyed before or after its field.
#include <final/final.h>

namespace tessaly {

class TLinkLabel : public finalcut::FLabel {
 public:
  TLinkLabel(const finalcut::FString& caption, finalcut::FWidget* parent)
      : finalcut::FLabel{caption, parent} {}
  // The toolkit's label leaves its callback on the field; the field would call into the dead
  // label when it goes after it.
  ~TLinkLabel() override;
  TLinkLabel(const TLinkLabel&) = delete;
  TLinkLabel& operator=(const TLinkLabel&) = delete;

  void onMouseDown(finalcut::FMouseEvent* ev) override;
};

}  // namespace tessaly
