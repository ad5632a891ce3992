#pragma once
// The file dialog of Open, Save As and Delete: data files ("*.DAT") only. A wildcard or a folder
// typed as the name changes the listed folder; a name that is not a data file is refused with a
// message and the dialog stays open.
#include <final/final.h>

#include <string>
#include <vector>

#include "controls/command_button.h"
#include "controls/command_target.h"
#include "ui/ctl.h"
#include "messages/commands.h"
#include "app/file_name_line.h"
#include "ui/kve_dialog.h"

namespace tessaly {

class TMyFileDialog : public TKVEDialog, public TCommandTarget {
 public:
  enum class Kind { open, saveAs, remove };
  TMyFileDialog(finalcut::FWidget* parent, Kind kind);

  // Presets the name field.
  void setFileName(const std::string& name);
  // The full file name of the name field, resolved against the listed folder.
  std::string fileName() const;
  const std::string& directory() const { return dir_; }

  // The command of the action button (cmFileOpen, cmFileReplace or cmFileClear).
  int actionCommand() const { return action_; }
  bool valid(int command) override;

  bool preKey(finalcut::FWidget* source, finalcut::FKeyEvent* ev) override;
  // The action button comes as cmOK: it acts as the dialog's kind says.
  void handleCommand(int command, int infoInt, void* infoPtr) override;

 private:
  struct Entry {
    std::string name;
    bool directory;
  };
  bool baseValid();
  void list();
  void focused(std::size_t index);
  void doubleClicked();
  void act(int command);
  void showInfo();

  int action_;
  std::string dir_;
  std::string mask_ = "*.DAT";
  std::vector<Entry> entries_;

  TFileNameLine name_{this};
  finalcut::FLabel filesLabel_{"&Files", this};
  Ctl<finalcut::FListBox> files_{this};
  TCommandButton actionButton_{"", this, cmOK};
  TCommandButton cancel_{"Cancel", this, cmCancel};
  TCommandButton help_{"Help", this, cmHelp};
  finalcut::FLabel pathInfo_{this};
  finalcut::FLabel fileInfo_{this};
};

// True when the name is a data file name: it holds ".DAT" (any case) and its first ".DAT" ends it.
bool isDataFileName(const std::string& name);
// Wildcard match of '*' and '?' without regard to case.
bool matchesMask(const std::string& name, const std::string& mask);

}  // namespace tessaly
