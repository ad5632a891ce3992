#pragma once
// The menu bar and its commands in one table: the menus build their items from it, the status
// line takes its hints from it, and the dispatcher its help contexts and which commands open a
// window that keeps Exit refused.
#include <string>

namespace tessaly {

struct MenuCommand {
  const char* text;  // nullptr: a separator
  int command;       // 0: the title of a pull-down menu (or a separator)
  int helpContext;   // of the item or menu: F1 on it, its hint
  // In force while the command runs; 0 for the commands the dispatcher runs itself (Exit, the
  // help commands), which set none.
  int runContext;
  bool opensForm;    // runs a form or a transfer or print window: Exit is refused meanwhile
  const char* hint;  // the status line under the item; nullptr: none
};

// Every row of the menu bar in order; a title row starts a pull-down menu.
struct MenuCommands {
  const MenuCommand* begin() const;
  const MenuCommand* end() const;
};
inline MenuCommands menuCommands() { return {}; }

// The row of a menu command, or nullptr.
const MenuCommand* findMenuCommand(int command);
// The hint of a help context ("" for a context without one).
std::string menuHint(int helpContext);

}  // namespace tessaly
