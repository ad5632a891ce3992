#include "app/zq481_kve_app.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/caption_view.h"
#include "app/command_table.h"
#include "state/commands.h"
#include "ui/help_request.h"
#include "app/help_window.h"
#include "app/kve_desktop.h"
#include "app/kve_theme.h"
#include "app/loop_pacer.h"
#include "ui/message_box.h"
#include "state/messages.h"
#include "ui/posted_events.h"
#include "state/raised_flag.h"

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
    : fc::FApplication{argc, argv}, state_(state) {
  fc::FWidget::setColorTheme<TKVETheme>();
  // With it, the toolkit first polls the keyboard and then sleeps without watching it, so a
  // key waited up to 100 ms; without it, the loop sleeps in a wait on the keyboard itself.
  fc::FKeyboard::setNonBlockingInputSupport(false);
  desktop_ = std::make_unique<TKVEDesktop>(this);
  for (std::size_t n = 0; n < comItems_.size(); ++n) comItems_[n] = desktop_->item(cmCom1 + int(n));
  desktop_->onCommand = [this](int command) { postCommand(command); };
  desktop_->onMenuHelp = [](int context) { requestHelp(context); };
  desktop_->onMenuOpen = [this](int context) {
    if (context != hcOptionsMenu) return;
    rescanComPorts(state_);
    enableComCommands();
  };
  formOpen = false;

  helpFileName_ = state_.paths.helpFile;
  defaultsFileName_ = state_.paths.defaultsFile;
  loadDefaults();

  // Help opens after the current event, never inside a key or accelerator handler.
  setHelpHandler([this](int context) {
    const int topic = context < 0 ? helpContext_ : context;
    putEvent(this, [this, topic] { openHelp(topic); });
  });
  setHintProvider(
      [this](int context) { return TKVEStatusLine::hint(context < 0 ? helpContext_ : context); });
  shiftStateReadable_ = consoleShiftState() >= 0;
  pacer_ = std::make_unique<TLoopPacer>();
}

TZq481KVEApp::~TZq481KVEApp() {
  setHelpHandler(nullptr);
  setHintProvider(nullptr);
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
  return exec();
}

fc::FWidget* TZq481KVEApp::desktop() const { return desktop_.get(); }

TCaptionView* TZq481KVEApp::captionView() const {
  return desktop_ ? &desktop_->captionView() : nullptr;
}

void TZq481KVEApp::setCaptionText(const std::string& text) {
  captionText_ = text;
  if (auto* view = captionView()) view->setName(fc::FString{captionText_});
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
  putEvent(this, [this, command] { dispatch(command); });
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

void TZq481KVEApp::processExternalUserEvent() {
  runPostedEvents();
  if (shiftStateReadable_) watchAlt();
  enableComCommands();
  pacer_->pace();
}

void TZq481KVEApp::watchAlt() {
  const int cur = consoleShiftState();
  if (cur < 0) return;
  const int prev = lastShiftState_;
  const bool altBefore = prev & 8, altNow = cur & 8;
  auto& bar = desktop_->menuBar();
  if (altSuppress_) {
    if (!altBefore && !altNow) altSuppress_ = false;
  } else if (altBefore && !altNow && !bar.hasSelectedItem()) {
    // Alt pressed and released alone opens the menu bar, like F10.
    putEvent(this, [&bar] {
      fc::FAccelEvent ev{fc::Event::Accelerator, fc::FWidget::getFocusWidget()};
      fc::FApplication::sendEvent(&bar, &ev);
    });
  } else if (!altBefore && altNow && bar.hasSelectedItem()) {
    putEvent(this, [] {
      if (auto* w = fc::FWidget::getFocusWidget()) {
        fc::FKeyEvent ev{fc::Event::KeyPress, fc::FKey::Escape};
        fc::FApplication::sendEvent(w, &ev);
      }
    });
    altSuppress_ = true;
  }
  lastShiftState_ = cur;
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
