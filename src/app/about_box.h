#pragma once
// The About box: the program's name and version.
#include "ui/ctl.h"
#include "ui/kve_dialog.h"

namespace tessaly {

class TAboutBox : public TKVEDialog {
 public:
  explicit TAboutBox(finalcut::FWidget* parent);

 private:
  finalcut::FLabel text_{this};
  Ctl<finalcut::FButton> ok_{"&OK", this};
};

}  // namespace tessaly
