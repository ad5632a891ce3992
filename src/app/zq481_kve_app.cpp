#include "app/zq481_kve_app.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/alt_watch.h"
#include "app/caption_view.h"
#include "app/command_table.h"
#include "messages/shown_text.h"
#include "messages/commands.h"
#include "ui/help_request.h"
#include "app/help_window.h"
#include "app/kve_desktop.h"
#include "app/kve_theme.h"
#include "app/loop_pacer.h"
#include "app/stop_signals.h"
#include "ui/message_box.h"
#include "messages/messages.h"
#include "ui/posted_events.h"
#include "state/raised_flag.h"
#include "state/recovery_file.h"
#include "ui/kve_dialog.h"

namespace fc = finalcut;

namespace tessaly {
namespace {

// Shift state of the Linux console (Alt is bit 3), or -1 where the terminal cannot tell.
int consoleShiftState() {
#ifdef TIOCLINUX
  char arg = 6;
  if (ioctl(STDIN_FILENO, TIOCLINUX, &arg) == 0) return static_cast<unsigned char>(arg);
#endif
  return -1;
}

}  // namespace

TZq481KVEApp::TZq481KVEApp(const int& argc, char* argv[], TProgramState& state)
    : TKVEApplication{argc, argv}, state_(state) {
  catchStopSignals();
  fc::FWidget::setColorTheme<TKVETheme>();
  // With it, the toolkit first polls the keyboard and then sleeps without watching it, so a
  // key waited up to 100 ms; without it, the loop sleeps in a wait on the keyboard itself.
  fc::FKeyboard::setNonBlockingInputSupport(false);
  desktop_ = std::make_unique<TKVEDesktop>(this);
  for (std::size_t n = 0; n < comItems_.size(); ++n) comItems_[n] = desktop_->item(cmCom1 + int(n));
  desktop_->onCommand = [this](int command) { postCommand(command); };
  desktop_->onMenuHelp = [](int context) { requestHelp(context); };
  desktop_->onKey = [this](fc::FWidget* target, fc::FKey key) { return takeKey(target, key); };
  desktop_->onMenuOpen = [this](int context) {
    if (context != hcOptionsMenu) return;
    rescanComPorts(state_);
    enableComCommands();
  };
  formOpen = false;

  helpFileName_ = state_.paths.helpFile;
  defaultsFileName_ = state_.paths.defaultsFile;
  loadDefaults();
  state_.savedRecords.take(state_.workData);

  shiftStateReadable_ = consoleShiftState() >= 0;
  pacer_ = std::make_unique<TLoopPacer>();
}

TZq481KVEApp::~TZq481KVEApp() {
  cancelPostedEvents(this);
  pacer_.reset();
  desktop_.reset();
}

void TZq481KVEApp::loadDefaults() {
  TKVEData& defaults = state_.defaultData;
  captionText_ = tessaly::loadDefaults(state_) ? msg::kCaptionDefault : msg::kCaptionNew;
  std::error_code ec;
  std::filesystem::current_path(defaults.directory, ec);
  state_.workData.commonData = defaults.commonData;
  state_.workData.systemData = defaults.systemData;
  defaults.reset();
  setCaptionText(captionText_);
}

int TZq481KVEApp::run() {
  fc::FWidget::setMainWidget(desktop_.get());
  enableComCommands();
  desktop_->show();
  // Showing set up the terminal, and with it the toolkit's handlers.
  catchStopSignals();
  // The terminal's colours are known once the screen is up.
  fc::FWidget::getColorTheme()->setColorTheme();
  desktop_->redraw();
  return exec();
}

fc::FWidget* TZq481KVEApp::desktop() const { return desktop_.get(); }

TCaptionView* TZq481KVEApp::captionView() const {
  return desktop_ ? &desktop_->captionView() : nullptr;
}

void TZq481KVEApp::setCaptionText(const std::string& text) {
  captionText_ = text;
  if (auto* view = captionView()) view->setName(fc::FString{shownText(captionText_)});
}

void TZq481KVEApp::captionFromFileName() {
  const std::string& name = state_.workData.fileName;
  const auto slash = name.rfind('/');
  setCaptionText(slash == std::string::npos ? name : name.substr(slash + 1));
}

void TZq481KVEApp::registerCommand(int command, Handler handler) {
  commands_[command] = std::move(handler);
}

void TZq481KVEApp::postCommand(int command) {
  ++commandsWaiting_;
  putEvent(this, [this, command] {
    --commandsWaiting_;
    dispatch(command);
  });
}

// The toolkit hands every key of one read to the widget focused when the read began (target:
// the desktop or a menu). A key meant for what has the focus by now goes there; keys behind a
// key that chose a command wait until that command's window is open.
bool TZq481KVEApp::takeKey(fc::FWidget* target, fc::FKey key) {
  if (replaying_) return false;
  if (commandsWaiting_ > 0 || !heldKeys_.empty()) {
    heldKeys_.push_back(key);
    return true;
  }
  fc::FWidget* focus = fc::FWidget::getFocusWidget();
  if (!focus || focus == target) return false;
  deliverKey(key);
  return true;
}

// As the toolkit does with a key: to the focused widget, else to the accelerators of the active
// window and of the application.
fc::FWidget* TZq481KVEApp::deliverKey(fc::FKey key) {
  replaying_ = true;
  fc::FWidget* target = fc::FWidget::getFocusWidget();
  if (!target) target = desktop_.get();
  fc::FWidget* window = fc::FWindow::getWindowWidget(target);
  fc::FKeyEvent down{fc::Event::KeyDown, key};
  fc::FApplication::sendEvent(target, &down);
  fc::FKeyEvent press{fc::Event::KeyPress, key};
  fc::FApplication::sendEvent(target, &press);
  if (!down.isAccepted() && !press.isAccepted() && !fc::FWidget::getOpenMenu()) {
    desktop_->keyInHand = key;
    bool taken = false;
    for (const fc::FWidget* w : {static_cast<const fc::FWidget*>(fc::FWidget::getActiveWindow()),
                                 static_cast<const fc::FWidget*>(this)}) {
      if (!w || taken) continue;
      for (const auto& accel : w->getAcceleratorList()) {
        if (accel.key != key) continue;
        fc::FAccelEvent a{fc::Event::Accelerator, fc::FWidget::getFocusWidget()};
        fc::FApplication::sendEvent(accel.object, &a);
        taken = a.isAccepted();
        break;
      }
    }
    desktop_->keyInHand = fc::FKey::None;
  }
  replaying_ = false;
  return window;
}

// One key at a time, each after what the one before it set going.
void TZq481KVEApp::replayHeldKeys() {
  while (!heldKeys_.empty() && commandsWaiting_ == 0 && !replaying_) {
    const fc::FKey key = heldKeys_.front();
    heldKeys_.pop_front();
    fc::FWidget* window = deliverKey(key);
    // A window the key closed, at once or through the command its button posts, is still
    // running its loop; what follows belongs below it.
    const auto closed = [window] { return window && !window->isShown(); };
    if (closed()) return;
    postedEvents().run();
    if (closed()) return;
  }
}

void TZq481KVEApp::dispatch(int command) {
  switch (command) {
    case cmQuit:
      if (!formOpen && !state_.helpInUse) quit();
      return;
    case cmHelp:
      openHelp(-1);
      return;
    case cmHelpContents:
      openHelp(hcContents);
      return;
    case cmHelpUsage:
      openHelp(hcUsageOfHelp);
      return;
    default:
      break;
  }
  const MenuCommand* row = findMenuCommand(command);
  const auto it = commands_.find(command);
  if (!row || it == commands_.end()) return;
  const Handler handler = it->second;  // a handler may register commands
  std::optional<RaisedFlag> open;
  if (row->opensForm) open.emplace(formOpen);
  runInContext(row->runContext, handler);
}

void TZq481KVEApp::runInContext(int helpContext, const Handler& work) {
  const int saved = helpContext_;
  helpContext_ = helpContext;
  desktop_->statusLine().showHint(helpContext_);
  if (work) work();
  helpContext_ = saved;
  desktop_->statusLine().showHint(helpContext_);
}

void TZq481KVEApp::openHelp(int topic) {
  if (state_.helpInUse || state_.transferActive) return;
  if (topic < 0) topic = helpContext_;
  if (topic == hcNoContext) topic = hcContents;
  state_.helpInUse = true;
  THelpFile file;
  if (file.load(helpFileName_)) {
    THelpWindow window{desktop_.get(), file, topic};
    window.execute();
  } else {
    messageBox(helpFileName_, mfError | mfOKButton);
  }
  state_.helpInUse = false;
}

void TZq481KVEApp::showHelp(int context) {
  const int topic = context < 0 ? helpContext_ : context;
  putEvent(this, [this, topic] { openHelp(topic); });
}

std::string TZq481KVEApp::hint(int context) const {
  return TKVEStatusLine::hint(context < 0 ? helpContext_ : context);
}

void TZq481KVEApp::processExternalUserEvent() {
  if (stopSignal() != 0) {
    stopTurn();
    pacer_->pace();
    return;
  }
  postedEvents().run();
  replayHeldKeys();
  if (shiftStateReadable_) watchAlt();
  enableComCommands();
  tellIdle();
  pacer_->pace();
}

// Every window closes as its Cancel would, a form as its OK when its edits pass its checks, and
// the command that opened it runs to its end; a window opened meanwhile closes in turn. Only on
// the desktop does the program quit, through the toolkit's own way out.
void TZq481KVEApp::stopTurn() {
  // Nothing is waited for any more: each turn ends a window (or the program) and the next one
  // follows at once, not after the loop's wait for a key no one will press.
  fc::FKeyboard::setReadBlockingTime(0);
  if (TKVEDialog* window = TKVEDialog::innermost()) {
    window->endForStop();
    return;
  }
  if (!editsKept_) {
    editsKept_ = true;
    keepUnsavedEdits();
    // A transfer cut short says first how it left the radio.
    if (!state_.transferStopWords.empty())
      stopNotice_ = "zq481: " + state_.transferStopWords +
                    (stopNotice_.empty() ? std::string() : "\n" + stopNotice_);
  }
  fc::FApplication::exit(stopExitStatus(stopSignal()));
}

void TZq481KVEApp::keepUnsavedEdits() {
  const TProgramState& s = state_;
  if (!s.savedRecords.changedIn(s.workData)) return;
  TKVEData data = s.workData;
  data.directory = s.defaultData.directory;
  data.comPort = s.defaultData.comPort;
  const RecoveryResult kept =
      writeRecoveryFile(data, {s.defaultData.directory, userDataFolder()}, std::time(nullptr));
  stopNotice_ = std::string("zq481: ") + (kept.path.empty() ? msg::kNotRecovered + kept.error
                                                            : msg::kRecoveredIn + kept.path);
}

void TZq481KVEApp::watchAlt() {
  const int cur = consoleShiftState();
  if (cur < 0) return;
  auto& bar = desktop_->menuBar();
  // While a modal window runs the bar is out of reach, as F10 is.
  const bool reachable = fc::FWidget::getModalDialogCounter() == 0;
  switch (altWatch_.step(cur, bar.hasSelectedItem(), reachable)) {
    case TAltWatch::Action::openMenu:
      putEvent(this, [&bar] {
        fc::FAccelEvent ev{fc::Event::Accelerator, fc::FWidget::getFocusWidget()};
        fc::FApplication::sendEvent(&bar, &ev);
      });
      break;
    case TAltWatch::Action::closeMenu:
      putEvent(this, [] {
        if (auto* w = fc::FWidget::getFocusWidget()) {
          fc::FKeyEvent ev{fc::Event::KeyPress, fc::FKey::Escape};
          fc::FApplication::sendEvent(w, &ev);
        }
      });
      break;
    case TAltWatch::Action::none:
      break;
  }
}

// Runs in every turn of the loop: nothing to do until the ports or the selected one change.
// Exactly the ports that are there can be chosen, gaps included.
void TZq481KVEApp::enableComCommands() {
  const int mark = state_.defaultData.comPort;
  if (comItemsSet_ && comItemsFor_ == state_.comPortPresent && comMarkFor_ == mark) return;
  comItemsSet_ = true;
  comItemsFor_ = state_.comPortPresent;
  comMarkFor_ = mark;
  for (std::size_t n = 0; n < comItems_.size(); ++n) {
    fc::FMenuItem* item = comItems_[n];
    if (!item) continue;
    const bool on = comItemsFor_[n];
    const bool marked = int(n) == mark;
    if (item->isEnabled() == on && item->isChecked() == marked) continue;
    item->setEnable(on);
    if (marked)
      item->setChecked();
    else
      item->unsetChecked();
    item->redraw();
  }
}

}  // namespace tessaly
