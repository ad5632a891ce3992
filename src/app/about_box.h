#pragma once
// The About box: the program's name and version.
#include "controls/command_button.h"
#include "controls/command_target.h"
#include "ui/ctl.h"
#include "ui/kve_dialog.h"

namespace tessaly {

class TAboutBox : public TKVEDialog, public TCommandTarget {
 public:
  explicit TAboutBox(finalcut::FWidget* parent);

  void handleCommand(int command, int infoInt, void* infoPtr) override;

 private:
  finalcut::FLabel text_{this};
  TCommandButton ok_{"&OK", this, cmOK};
};

}  // namespace tessaly
