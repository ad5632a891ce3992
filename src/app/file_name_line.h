#pragma once
// The name field of the file and directory dialogs: its text is selected when it is filled or
// gets the focus, so that typing replaces it (a wildcard is overtyped by a name).
#include <final/final.h>

#include "ui/ctl.h"

namespace tessaly {

class TFileNameLine : public Ctl<finalcut::FLineEdit> {
 public:
  using Ctl<finalcut::FLineEdit>::Ctl;

  void load(const finalcut::FString& shown);
  bool isSelected() const { return selected_; }

  void resetColors() override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onFocusIn(finalcut::FFocusEvent* ev) override;

 private:
  void select(bool on);
  bool selected_ = false;
};

}  // namespace tessaly
