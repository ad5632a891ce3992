#include "app/kve_desktop.h"

#include <utility>

#include "app/command_table.h"
#include "messages/commands.h"
#include "app/kve_menu.h"
#include "app/screen_notice.h"

namespace fc = finalcut;

namespace tessaly {
namespace {

// A menu item that shows the desktop the keys it is given (see onKey).
template <class W>
class TDesktopItem : public Ctl<W> {
 public:
  TDesktopItem(TKVEDesktop& desktop, fc::FString&& label, fc::FWidget* owner)
      : Ctl<W>{std::move(label), owner}, desktop_{desktop} {}

 protected:
  bool event(fc::FEvent* ev) override {
    if (ev->getType() == fc::Event::KeyPress && desktop_.onKey &&
        desktop_.onKey(this, static_cast<fc::FKeyEvent*>(ev)->key())) {
      static_cast<fc::FKeyEvent*>(ev)->accept();
      return true;
    }
    return Ctl<W>::event(ev);
  }

 private:
  TKVEDesktop& desktop_;
};

}  // namespace

TKVEDesktop::TKVEDesktop(fc::FWidget* parent) : fc::FDialog{parent} {
  unsetBorder();
  setTitlebarButtonVisibility(false);
  unsetShadow();
  setTopPadding(0);
  setLeftPadding(0);
  setBottomPadding(0);
  setRightPadding(0);
  buildMenus();
  // onKey is looked up at each key press, so it may be assigned after construction.
  menuBar_.onKey = [this](fc::FWidget* title, fc::FKey key) { return onKey && onKey(title, key); };
  addAccelerator(fc::FKey::Meta_x);
  addAccelerator(fc::FKey::F1);
  notice_ = std::make_unique<TScreenNotice>(this);
  ready_ = true;
}

TKVEDesktop::~TKVEDesktop() {
  // Cleared first, so a layout during the teardown leaves the caption and the notice alone.
  ready_ = false;
  notice_.reset();
  items_.clear();  // items before their menus
  menus_.clear();
}

// Items go to the menu of the latest title row, so the table has to begin with one.
void TKVEDesktop::buildMenus() {
  fc::FMenu* menu = nullptr;
  for (const MenuCommand& row : menuCommands()) {
    if (row.text && row.command == 0) {
      auto m = std::make_unique<TKVEMenu>(fc::FString{row.text}, &menuBar_);
      const int menuContext = row.helpContext;
      m->onHelp = [this, menuContext](fc::FMenuItem* highlighted) {
        // Starts from the menu's own context and keeps it if nothing, or a separator, is
        // highlighted. entries_ is searched when F1 is pressed, by which time this menu's items
        // are in it.
        int context = menuContext;
        for (const Entry& e : entries_)
          if (e.item == highlighted) context = e.helpContext;
        if (onMenuHelp) onMenuHelp(context);
      };
      m->onOpen = [this, menuContext] {
        if (onMenuOpen) onMenuOpen(menuContext);
      };
      menu = m.get();
      menus_.push_back(std::move(m));
      continue;
    }
    if (!row.text) {
      items_.push_back(std::make_unique<Ctl<fc::FMenuItem>>(menu));
      items_.back()->setSeparator();
      continue;
    }
    // The selected port is marked, one of the four.
    const bool com = row.command >= cmCom1 && row.command <= cmCom4;
    std::unique_ptr<fc::FMenuItem> item;
    if (com)
      item = std::make_unique<TDesktopItem<fc::FRadioMenuItem>>(*this, fc::FString{row.text}, menu);
    else
      item = std::make_unique<TDesktopItem<fc::FMenuItem>>(*this, fc::FString{row.text}, menu);
    item->setStatusbarMessage(fc::FString{row.hint ? row.hint : ""});
    const int command = row.command;
    item->addCallback("clicked", [this, command] {
      if (onCommand) onCommand(command);
    });
    // The entry only borrows the item; items_ owns it.
    entries_.push_back(Entry{command, row.helpContext, item.get()});
    items_.push_back(std::move(item));
  }
}

fc::FMenuItem* TKVEDesktop::item(int command) const {
  for (const Entry& e : entries_)
    if (e.command == command) return e.item;
  return nullptr;
}

void TKVEDesktop::checkSize() {
  if (!notice_) return;
  // 80 by 25 is just enough; 79 columns or 24 rows bring up the notice.
  tooSmall_ = getDesktopWidth() < 80 || getDesktopHeight() < 25;
  if (tooSmall_)
    static_cast<TScreenNotice*>(notice_.get())->cover();
  else
    static_cast<TScreenNotice*>(notice_.get())->uncover();
}

void TKVEDesktop::adjustSize() {
  // Two rows are left for the menu bar and the status line: a terminal of 80 by 25 gives a window
  // of 80 by 23.
  setGeometry(fc::FPoint{1, 1}, fc::FSize{getDesktopWidth(), getDesktopHeight() - 2}, false);
  if (ready_) {
    const int w = int(getDesktopWidth());
    // Keeps the 12 columns of the caption at the right edge: 69 to 80 on a terminal 80 wide.
    caption_.setGeometry(fc::FPoint{w - 11, 1}, fc::FSize{12, 1}, false);
  }
  fc::FDialog::adjustSize();
  if (ready_) checkSize();
}

void TKVEDesktop::draw() {
  setColor(fc::FColor::Blue, fc::FColor::LightGray);
  const fc::FString pattern(getWidth(), fc::UniChar::MediumShade);
  for (int y = 1; y <= int(getHeight()); ++y) print() << fc::FPoint{1, y} << pattern;
}

bool TKVEDesktop::event(fc::FEvent* ev) {
  if (ev->getType() == fc::Event::KeyPress && onKey &&
      onKey(this, static_cast<fc::FKeyEvent*>(ev)->key())) {
    static_cast<fc::FKeyEvent*>(ev)->accept();
    return true;
  }
  return fc::FDialog::event(ev);
}

void TKVEDesktop::onAccel(fc::FAccelEvent* ev) {
  ev->accept();
  if (!onCommand) return;
  // The event is not asked for its key, so it comes from keyInHand if that is set, otherwise from
  // the keyboard. Only Alt-X and F1 are registered as accelerators, hence anything but Alt-X
  // counts as help.
  const fc::FKey key =
      keyInHand != fc::FKey::None ? keyInHand : fc::FKeyboard::getInstance().getKey();
  onCommand(key == fc::FKey::Meta_x ? cmQuit : cmHelp);
}

void TKVEDesktop::onMouseDown(fc::FMouseEvent* ev) {
  if (dropMouseEvent(ev)) return;
  fc::FDialog::onMouseDown(ev);
}

// The dialog base paints a title bar on (de)activation; the desktop has none.
void TKVEDesktop::onWindowActive(fc::FEvent* ev) {
  fc::FDialog::onWindowActive(ev);
  redraw();
}

void TKVEDesktop::onWindowInactive(fc::FEvent* ev) {
  fc::FDialog::onWindowInactive(ev);
  redraw();
}

}  // namespace tessaly
