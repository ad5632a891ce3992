#pragma once
// The question asked while the printer cannot be reached: Enter retries, Esc gives up.
#include <final/final.h>

#include "ui/kve_dialog.h"

namespace tessaly {

class TDeviceErrorPrompt : public TKVEDialog {
 public:
  explicit TDeviceErrorPrompt(finalcut::FWidget* parent);

  finalcut::FString getClassName() const override { return "TDeviceErrorPrompt"; }

 protected:
  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
};

// Shows the prompt; true for Retry.
bool askDeviceRetry(finalcut::FWidget* parent);

}  // namespace tessaly
