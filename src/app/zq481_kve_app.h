#pragma once
// The application: start-up, the menu command dispatch with its help contexts, idle work, help,
// Exit. Command handlers are registered by number; each runs to completion.
#include <final/final.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/alt_watch.h"
#include "state/program_state.h"
#include "ui/kve_application.h"

namespace tessaly {

class TKVEDesktop;
class TCaptionView;
class TLoopPacer;

class TZq481KVEApp : public TKVEApplication {
 public:
  using Handler = std::function<void()>;

  // Builds the whole initial state: menus, status line, defaults file, default directory,
  // caption. The toolkit reads its own options from argv.
  TZq481KVEApp(const int& argc, char* argv[], TProgramState& state);
  ~TZq481KVEApp() override;
  TZq481KVEApp(const TZq481KVEApp&) = delete;
  TZq481KVEApp& operator=(const TZq481KVEApp&) = delete;

  // The event loop until Exit; returns the exit code.
  int run();

  TProgramState& state() { return state_; }
  // The parent of every window a handler opens.
  finalcut::FWidget* desktop() const;

  // A handler for a command of the menu bar, run with the command's help context in force (and
  // formOpen raised for the commands that open a window). Registering a command again replaces
  // its handler.
  void registerCommand(int command, Handler handler);
  // Runs a command after the current event, the way a menu choice does.
  void postCommand(int command);
  // Runs a command now: help context bracket, handler; Exit and the help commands included.
  void dispatch(int command);
  // Runs work with a help context in force, as a command's handler runs.
  void runInContext(int helpContext, const Handler& work);

  // The context of the running command (0 when none runs).
  int helpContext() const { return helpContext_; }

  // Opens the help window on a topic (a negative topic: the current context), unless help is
  // already open or a transfer runs.
  void openHelp(int topic);
  // The windows' help requests: help opens after the current event, never inside a key or
  // accelerator handler.
  void showHelp(int context) override;
  std::string hint(int context) const override;

  const std::string& captionText() const { return captionText_; }
  void setCaptionText(const std::string& text);
  // Caption from the current file name: the part after its last '/'.
  void captionFromFileName();

  const std::string& helpFileName() const { return helpFileName_; }
  const std::string& defaultsFileName() const { return defaultsFileName_; }
  TCaptionView* captionView() const;

  // After a stop from outside, what to tell on standard error once the terminal is given back;
  // empty when there is nothing to tell.
  const std::string& stopNotice() const { return stopNotice_; }

  // 1 while a form, the print dialog or a transfer dialog run from a menu command is open;
  // Exit is refused meanwhile. The dispatcher raises it for the commands that open them.
  bool formOpen = false;

 protected:
  void processExternalUserEvent() override;
  // Held keys wait for a turn, unless one of them opened a window: they belong below it.
  bool hasWorkWaiting() const override { return !heldKeys_.empty() && !replaying_; }

 private:
  void loadDefaults();
  bool takeKey(finalcut::FWidget* target, finalcut::FKey key);
  // The window the key went to.
  finalcut::FWidget* deliverKey(finalcut::FKey key);
  void replayHeldKeys();
  void watchAlt();
  void enableComCommands();
  // One turn of a stop: ends the innermost window, or on the desktop keeps unsaved edits and
  // quits.
  void stopTurn();
  void keepUnsavedEdits();

  TProgramState& state_;
  std::string captionText_;
  std::string helpFileName_;
  std::string defaultsFileName_;
  std::unique_ptr<TKVEDesktop> desktop_;
  std::unique_ptr<TLoopPacer> pacer_;
  std::array<finalcut::FMenuItem*, 4> comItems_{};
  ComPortPresence comItemsFor_{};  // the ports the COM items were last enabled for
  int comMarkFor_ = -1;            // the port whose item was last marked
  bool comItemsSet_ = false;
  std::map<int, Handler> commands_;
  // Keys read together with the key that chose a command, kept until the command's window is
  // open, so that they go where the user meant them.
  std::deque<finalcut::FKey> heldKeys_;
  int commandsWaiting_ = 0;  // posted, not yet run
  bool replaying_ = false;
  int helpContext_ = 0;
  TAltWatch altWatch_;
  bool shiftStateReadable_ = false;
  bool editsKept_ = false;
  std::string stopNotice_;
};

}  // namespace tessaly
