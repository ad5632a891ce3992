#include "ui/kve_dialog.h"

#include <algorithm>

#include "ui/ctl.h"
#include "ui/help_request.h"
#include "ui/kve_application.h"
#include "ui/posted_events.h"

namespace fc = finalcut;

namespace tessaly {

bool dropMouseEvent(fc::FEvent* ev) {
  TKVEApplication* app = TKVEApplication::instance();
  return app && app->mouseChord().drop(ev);
}

bool passKeyToFocus(fc::FWidget* target, fc::FEvent* ev) {
  if (ev->getType() != fc::Event::KeyPress) return false;
  // A passed key is never passed on again; keys of a window its handling opens still are.
  static const fc::FEvent* passed = nullptr;
  fc::FWidget* focus = fc::FWidget::getFocusWidget();
  if (ev == passed || !focus || focus == target || !TKVEDialog::of(target)) return false;
  auto* key = static_cast<fc::FKeyEvent*>(ev);
  fc::FKeyEvent again{fc::Event::KeyPress, key->key()};
  const fc::FEvent* outer = passed;
  passed = &again;
  fc::FApplication::sendEvent(focus, &again);
  passed = outer;
  // Not taken: the toolkit goes on to the accelerators, as for any unhandled key.
  if (again.isAccepted())
    key->accept();
  else
    key->ignore();
  return true;
}

namespace {

// True when w is still one of the program's widgets; compares addresses only, so a widget
// destroyed meanwhile is never touched.
bool isLiveWidget(const fc::FObject* root, const void* w) {
  if (!root) return false;
  if (root == w) return true;
  for (const fc::FObject* child : root->getChildren())
    if (isLiveWidget(child, w)) return true;
  return false;
}

}  // namespace

TKVEDialog::TKVEDialog(fc::FWidget* parent, const fc::FString& title, int ax, int ay, int bx,
                       int by)
    : fc::FDialog{parent}, focusBefore_{getFocusWidget()} {
  setText(title);
  setModal();
  setTitlebarButtonVisibility(false);
  setResizeable(false);
  setTopPadding(1);
  setGeometry(fc::FPoint{ax + 1, ay + 1}, fc::FSize{std::size_t(bx - ax), std::size_t(by - ay)},
              false);
  // Root accelerators are dead while a modal window runs.
  addAccelerator(fc::FKey::F1);
}

TKVEDialog::~TKVEDialog() {
  cancelPostedEvents(this);
  // As a dialog goes, the toolkit returns to the window it saw deactivated last: this one, since
  // the window below was made active again when it closed. Finding none, it marks another window
  // active, not the one below; once that one closes too, no window is active and the desktop's
  // Alt-X and F1 go unheard. The window below is the one to return to.
  auto* below = dynamic_cast<fc::FWindow*>(getActiveWindow());
  if (below && below != this && below->isWindowActive()) setPreviousWindow(below);
}

TKVEDialog* TKVEDialog::of(fc::FWidget* w) {
  return dynamic_cast<TKVEDialog*>(fc::FWindow::getWindowWidget(w));
}

void TKVEDialog::place(fc::FWidget& child, int ax, int ay, int bx, int by) {
  child.setGeometry(fc::FPoint{ax, ay}, fc::FSize{std::size_t(bx - ax), std::size_t(by - ay)},
                    false);
}

void TKVEDialog::centre() {
  const int dw = int(getDesktopWidth());
  const int dh = int(getDesktopHeight()) - 2;  // menu bar and status line
  const int w = int(getWidth()), h = int(getHeight());
  setPos(fc::FPoint{1 + (dw - w) / 2, 1 + (dh - h) / 2}, false);
}

void TKVEDialog::drawBorder() {
  const auto& theme = getColorTheme();
  setColor(theme->dialog_fg, theme->dialog_bg);
  const int w = int(getWidth()), h = int(getHeight());
  if (w < 2 || h < 2) return;
  for (int y = 2; y < h; ++y) {
    print() << fc::FPoint{1, y} << fc::UniChar::BoxDrawingsVertical;
    print() << fc::FPoint{w, y} << fc::UniChar::BoxDrawingsVertical;
  }
  print() << fc::FPoint{1, h} << fc::UniChar::BoxDrawingsUpAndRight
          << fc::FString(std::size_t(w - 2), fc::UniChar::BoxDrawingsHorizontal)
          << fc::UniChar::BoxDrawingsUpAndLeft;
}

TKVEDialog* TKVEDialog::innermost_ = nullptr;

int TKVEDialog::execute() {
  running_ = true;
  TKVEDialog* const outer = innermost_;
  innermost_ = this;
  const fc::FString text = windowHint();
  lendHint(*this, text, lentHint_);
  lentHint_ = text;
  putEvent(this, [this] {
    refreshHint();
    placeCursor();
  });
  const int r = int(exec());
  innermost_ = outer;
  running_ = false;
  restoreCaller();
  // The window below is not always made active again, and then Tab and the arrows act on no
  // window: activate it and give the focus back where the user left it.
  // The status line goes back to the hint of what is below.
  TKVEDialog* dialogBelow = nullptr;
  fc::FWidget* before = focusBefore_;
  if (before && isLiveWidget(fc::FApplication::getApplicationObject(), before)) {
    auto* below = fc::FWindow::getWindowWidget(before);
    if (below && below != this && below->isShown()) {
      fc::FWindow::setActiveWindow(below);
      if (before->isShown() && before->isEnabled()) fc::setWidgetFocus(before);
      dialogBelow = dynamic_cast<TKVEDialog*>(below);
    }
  }
  // After the toolkit's own status line update for the focus change.
  if (dialogBelow) {
    putEvent(dialogBelow, [dialogBelow] {
      dialogBelow->refreshHint();
      dialogBelow->placeCursor();
    });
  } else {
    putEvent(nullptr, [] {
      if (auto* bar = fc::FWidget::getStatusBar()) {
        bar->setMessage(fc::FString{hintFor(-1)});
        bar->drawMessage();
      }
      // The cursor of the window below, where the typing goes now.
      if (TKVEDialog* below = innermost_) below->placeCursor();
    });
  }
  return r == int(fc::FDialog::ResultCode::Reject) ? cmCancel : r;
}

fc::FString TKVEDialog::windowHint() const {
  return hint.isEmpty() ? fc::FString{hintFor(currentHelpContext())} : hint;
}

// The toolkit's controls put their own status text on the line whenever they take the focus or
// are drawn with it (a resize, a drag, Move/Size, a box closing, a button coming up after
// Enter), and ours have none: left so, every such redraw would blank the hint. Controls without
// a text of their own carry the window's; menus and other windows keep theirs.
void TKVEDialog::lendHint(fc::FWidget& w, const fc::FString& text, const fc::FString& before) {
  if (&w != this && w.isWindowWidget()) return;  // another window, or a menu
  const fc::FString own = w.getStatusbarMessage();
  if (own.isEmpty() || own == before) w.setStatusbarMessage(text);
  for (fc::FObject* child : w.getChildren())
    if (auto* widget = dynamic_cast<fc::FWidget*>(child)) lendHint(*widget, text, before);
}

void TKVEDialog::restoreCaller() {
  // Once a second nested window has closed, the toolkit may leave the activation with the
  // closed window and the window behind stops being drawn: hand it back explicitly.
  auto* caller = dynamic_cast<fc::FWindow*>(openedFrom);
  const auto* windows = fc::FWidget::getWindowList();
  if (!caller || caller == this || !caller->isShown() || !windows ||
      std::find(windows->begin(), windows->end(), openedFrom) == windows->end() ||
      caller->isWindowActive())
    return;
  fc::FWindow::raiseWindow(caller);
  fc::FWindow::setActiveWindow(caller);
  if (fc::FWidget* focus = caller->getWindowFocusWidget()) focus->setFocus();
  caller->redraw();
}

void TKVEDialog::endModal(int command) { done(static_cast<fc::FDialog::ResultCode>(command)); }

void TKVEDialog::endForStop() {
  if (endedForStop_) return;
  endedForStop_ = true;
  // A refusal's message box runs a loop of its own, where the stop ends it in turn.
  endModal(keepsEditsOnStop && valid(cmOK) ? cmOK : cmCancel);
}

bool TKVEDialog::preKey(fc::FWidget*, fc::FKeyEvent*) { return false; }

void TKVEDialog::moveFocus(fc::FWidget* from, int direction) {
  auto it = std::find(focusOrder.begin(), focusOrder.end(), from);
  if (it == focusOrder.end()) return;
  const int n = int(focusOrder.size()), i = int(it - focusOrder.begin());
  for (int s = 1; s < n; ++s) {
    auto* w = focusOrder[std::size_t(((i + direction * s) % n + n) % n)];
    if (w->isShown() && w->isEnabled() && w->acceptFocus()) {
      changeFocus(from, w);
      return;
    }
  }
}

bool TKVEDialog::moveByFieldKeys(fc::FWidget* source, fc::FKeyEvent* ev) {
  switch (ev->key()) {
    case fc::FKey::Return:
    case fc::FKey::Enter:
      if (dynamic_cast<fc::FButton*>(source)) return false;  // the button presses itself
      moveFocus(source, +1);
      return true;
    case fc::FKey::Down:
      moveFocus(source, +1);
      return true;
    case fc::FKey::Up:
      moveFocus(source, -1);
      return true;
    default:
      return false;
  }
}

void TKVEDialog::changeFocus(fc::FWidget* from, fc::FWidget* to) {
  if (from == to) return;
  auto send = [](fc::FWidget* w, fc::Event type) {
    fc::FFocusEvent e{type};
    fc::FApplication::sendEvent(w, &e);
  };
  if (from) {
    send(from, fc::Event::FocusOut);
    send(this, fc::Event::ChildFocusOut);
  }
  to->setFocus();
  send(this, fc::Event::ChildFocusIn);
  send(to, fc::Event::FocusIn);
  if (from) from->redraw();
  to->redraw();
}

int TKVEDialog::currentHelpContext() const { return helpContext != hcNoContext ? helpContext : -1; }

void TKVEDialog::refreshHint() {
  auto* bar = getStatusBar();
  auto* focused = getFocusWidget();
  if (!bar) return;
  fc::FString text = focused ? focused->getStatusbarMessage() : fc::FString{};
  if (text.isEmpty()) text = windowHint();
  bar->setMessage(text);
  bar->drawMessage();
}

void TKVEDialog::onAccel(fc::FAccelEvent* ev) {
  ev->accept();
  requestHelp(currentHelpContext());
}

void TKVEDialog::onKeyPress(fc::FKeyEvent* ev) {
  if (ev->key() == fc::FKey::Escape || ev->key() == fc::FKey::Escape_mintty) {
    ev->accept();
    endModal(cmCancel);
    return;
  }
  // Tab follows the window's own order when it has one.
  const bool tab = ev->key() == fc::FKey::Tab, backTab = ev->key() == fc::FKey::Back_tab;
  fc::FWidget* focused = getFocusWidget();
  if ((tab || backTab) && focused &&
      std::find(focusOrder.begin(), focusOrder.end(), focused) != focusOrder.end()) {
    ev->accept();
    moveFocus(focused, tab ? 1 : -1);
    return;
  }
  fc::FDialog::onKeyPress(ev);
}

bool TKVEDialog::valid(int) { return true; }

bool TKVEDialog::handleStandardCommand(int command) {
  switch (command) {
    case cmOK:
      if (valid(cmOK)) endModal(cmOK);
      return true;
    case cmCancel:
      endModal(cmCancel);
      return true;
    case cmHelp:
      requestHelp(helpContext != hcNoContext ? helpContext : -1);
      return true;
    default:
      return false;
  }
}

void TKVEDialog::showCloseIcon() {
  closeIcon_ = true;
  setTitlebarButtonVisibility(true);
}

bool TKVEDialog::onCloseIcon(const fc::FMouseEvent& ev) const {
  // The toolkit's title-bar button: its first three columns.
  return closeIcon_ && ev.getY() == 1 && ev.getX() >= 1 && ev.getX() <= 3;
}

void TKVEDialog::onMouseDown(fc::FMouseEvent* ev) {
  closePressed_ = false;
  if (dropMouseEvent(ev)) return;
  // The toolkit would open its window menu there, whose Close then needs a second click.
  if (onCloseIcon(*ev)) {
    closePressed_ = true;
    return;
  }
  if (movable || ev->getY() != 1) fc::FDialog::onMouseDown(ev);
}

// Closed when the button comes up on the icon it went down on; moved off first, nothing.
void TKVEDialog::onMouseUp(fc::FMouseEvent* ev) {
  const bool pressed = closePressed_;
  closePressed_ = false;
  if (dropMouseEvent(ev)) return;
  if (pressed) {
    if (onCloseIcon(*ev)) endModal(cmCancel);
    return;
  }
  fc::FDialog::onMouseUp(ev);
}

void TKVEDialog::onChildFocusIn(fc::FFocusEvent* ev) {
  fc::FDialog::onChildFocusIn(ev);
  putEvent(this, [this] {
    refreshHint();
    placeCursor();
  });
}

// The window shows the cursor of whichever control last placed it; the focused one places it
// again, shown where it types, hidden where it does not.
void TKVEDialog::placeCursor() {
  fc::FWidget* focused = getFocusWidget();
  // A window made active again while the one above it closes can be left without the active
  // area, and the terminal shows the cursor of the active area only.
  if (getActiveWindow() == this && !isActive(getVWin())) setActiveArea(getVWin());
  if (focused && fc::FWindow::getWindowWidget(focused) == this) {
    focused->setCursorPos(focused->getCursorPos());
    updateVTermCursor(getVWin());
  }
}

}  // namespace tessaly
