#pragma once
// Chooses the current directory: the folder's name, its sub-folders, and OK (change to the
// named folder), Chdir (list it), Revert (back to the current one) and Help.
#include <final/final.h>

#include <string>
#include <vector>

#include "controls/command_button.h"
#include "controls/command_target.h"
#include "ui/ctl.h"
#include "app/file_name_line.h"
#include "ui/kve_dialog.h"

namespace tessaly {

class TChDirDialog : public TKVEDialog, public TCommandTarget {
 public:
  explicit TChDirDialog(finalcut::FWidget* parent);

  bool preKey(finalcut::FWidget* source, finalcut::FKeyEvent* ev) override;
  void handleCommand(int command, int infoInt, void* infoPtr) override;

 private:
  void showDirectory(const std::string& dir);
  void chdirButton();
  void confirm();
  std::string typed() const;

  std::string dir_;
  std::vector<std::string> subdirs_;

  TFileNameLine name_{this};
  finalcut::FLabel treeLabel_{"Directory &tree", this};
  Ctl<finalcut::FListBox> tree_{this};
  TCommandButton ok_{"O&K", this, cmOK};
  TCommandButton chdir_{"&Chdir", this, cmChDir};
  TCommandButton revert_{"&Revert", this, cmRevert};
  TCommandButton help_{"Help", this, cmHelp};
};

}  // namespace tessaly
