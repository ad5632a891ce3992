#pragma once
// The modal help window: one topic at a time, Esc closes.
#include "state/help_file.h"
#include "app/help_view.h"
#include "ui/kve_dialog.h"

namespace tessaly {

class THelpWindow : public TKVEDialog {
 public:
  THelpWindow(finalcut::FWidget* parent, const THelpFile& file, int topic);

 private:
  THelpView view_;
};

}  // namespace tessaly
