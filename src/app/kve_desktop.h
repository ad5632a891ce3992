#pragma once
// The main window: the desktop background between the menu bar and the status line, the menu
// bar with every menu command, the caption view and the status line.
#include <final/final.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/caption_view.h"
#include "controls/ctl.h"
#include "app/kve_menu_bar.h"
#include "app/kve_status_line.h"

namespace tessaly {

class TKVEDesktop : public finalcut::FDialog {
 public:
  explicit TKVEDesktop(finalcut::FWidget* parent);
  ~TKVEDesktop() override;

  // Called with the command of a chosen menu item, Alt-X (cmQuit) or F1 (cmHelp).
  std::function<void(int command)> onCommand;
  // Called with the help context of the highlighted menu item when F1 is pressed in a menu.
  std::function<void(int helpContext)> onMenuHelp;
  // Called with the help context of a menu's title just before that menu opens.
  std::function<void(int menuContext)> onMenuOpen;

  TKVEStatusLine& statusLine() { return status_; }
  TCaptionView& captionView() { return caption_; }
  finalcut::FMenuBar& menuBar() { return menuBar_; }
  // The menu item that carries a command, or nullptr.
  finalcut::FMenuItem* item(int command) const;

  // Shows a one-line notice over everything while the terminal is too small.
  bool tooSmall() const { return tooSmall_; }

 protected:
  void adjustSize() override;
  void draw() override;
  void onAccel(finalcut::FAccelEvent* ev) override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;
  void onWindowActive(finalcut::FEvent* ev) override;
  void onWindowInactive(finalcut::FEvent* ev) override;

 private:
  struct Entry {
    int command;
    int helpContext;
    finalcut::FMenuItem* item;
  };
  void buildMenus();
  void checkSize();

  bool ready_ = false;  // the menu bar's constructor calls adjustSize before the members exist
  bool tooSmall_ = false;

 public:
  TKVEMenuBar menuBar_{this};
  TCaptionView caption_{&menuBar_};
  TKVEStatusLine status_{this};

 private:
  std::vector<std::unique_ptr<finalcut::FMenu>> menus_;
  std::vector<std::unique_ptr<finalcut::FMenuItem>> items_;
  std::vector<Entry> entries_;
  std::unique_ptr<finalcut::FWindow> notice_;
};

}  // namespace tessaly
