#pragma once
// A chooser that asks before every change the user makes (DCS polarity): OK changes, Cancel or
// Esc keeps the value and posts nothing. Loading the record does not ask.
#include "controls/select_text.h"

namespace tessaly {

class TDCSSelectText : public TSelectText {
 public:
  using TSelectText::TSelectText;

  finalcut::FString getClassName() const override { return "TDCSSelectText"; }
  void selectItem(int i) override;
};

}  // namespace tessaly
