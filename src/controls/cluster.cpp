#include "controls/cluster.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "controls/control_support.h"
#include "ui/posted_events.h"

namespace fc = finalcut;
using fc::FKey;

namespace tessaly {

TCluster::TCluster(fc::FWidget* parent, std::vector<std::string> items) : Ctl<fc::FWidget>{parent} {
  setFocusable();
  for (const std::string& raw : items) {
    Item it{"", -1};
    for (char c : raw) {
      if (c == '~') {
        if (it.hotIndex < 0) it.hotIndex = int(it.text.size());
        continue;
      }
      it.text += c;
    }
    // A tilde with no character after it would index past the text, so "All~" ends up with no hot
    // key.
    if (it.hotIndex >= int(it.text.size())) it.hotIndex = -1;
    items_.push_back(it);
  }
}

TCluster::~TCluster() { cancelPostedEvents(this); }

void TCluster::movedTo(int) {}

void TCluster::getData(void* rec) const { std::memcpy(rec, &value_, sizeof value_); }

void TCluster::setData(const void* rec) {
  std::memcpy(&value_, rec, sizeof value_);
  redraw();
}

// Adds up the widest text of each column before the item's own, plus six cells for each: five of
// icon and one of gap. Starting at -6 cancels the first addition. With height 2 and text lengths
// 3, 5 and 4, item 2 starts at 5 + 6 = 11.
int TCluster::column(int item) const {
  const int h = std::max(1, int(getHeight()));
  if (item < h) return 0;
  int width = 0, col = -6, len = 0;
  for (int i = 0; i <= item; ++i) {
    if (i % h == 0) {
      col += width + 6;
      width = 0;
    }
    if (i < count()) len = int(items_[std::size_t(i)].text.size());
    width = std::max(width, len);
  }
  return col;
}

int TCluster::findSel(int x, int y) const {
  if (x < 0 || y < 0 || x >= int(getWidth()) || y >= int(getHeight())) return -1;
  const int h = std::max(1, int(getHeight()));
  // i becomes the top item of the column under x. A gap belongs to the column on its left, and
  // rows below the last item give -1.
  int i = 0;
  while (i + h < count() && x >= column(i + h)) i += h;
  const int s = i + y;
  return s < count() ? s : -1;
}

void TCluster::moveSel(int item) {
  sel_ = item;
  movedTo(item);
  redraw();
}

void TCluster::draw() {
  const int w = int(getWidth()), h = int(getHeight());
  if (w <= 0 || h <= 0) return;
  const bool enabled = isEnabled();
  const TColorPair normal = clusterColor(enabled ? 1 : 4);
  const TColorPair cursor = clusterColor(2);
  const TColorPair hot = clusterColor(3);
  setColor(normal.fg, normal.bg);
  for (int y = 1; y <= h; ++y) print() << fc::FPoint{1, y} << fc::FString(std::size_t(w), L' ');
  for (int i = 0; i < count(); ++i) {
    const Item& it = items_[std::size_t(i)];
    const int x = column(i), y = i % h;
    if (x >= w) continue;
    std::string cell = icon();
    cell += it.text;
    const int room = w - x;
    if (int(cell.size()) > room) cell.resize(std::size_t(room));
    const bool atCursor = enabled && i == sel_ && hasFocus();
    const TColorPair& c = atCursor ? cursor : normal;
    setColor(c.fg, c.bg);
    markFocus(atCursor);
    print() << fc::FPoint{x + 1, y + 1} << fc::FString{cell};
    if (marked(i) && room > 2) print() << fc::FPoint{x + 3, y + 1} << fc::FString{mark()};
    if (enabled && it.hotIndex >= 0 && 5 + it.hotIndex < room) {
      setColor(hot.fg, c.bg);
      print() << fc::FPoint{x + 6 + it.hotIndex, y + 1} << it.text[std::size_t(it.hotIndex)];
    }
    markFocus(false);
  }
  if (count() > 0) {
    // Nothing is typed here: the cursor is hidden (placing it tells the window so).
    setVisibleCursor(false);
    setCursorPos(fc::FPoint{column(sel_) + 3, sel_ % h + 1});
  }
}

void TCluster::onKeyPress(fc::FKeyEvent* ev) {
  // The dialog is asked here, so unhandled keys go straight to FWidget's handler; Ctl's would call
  // preKey() a second time.
  if (dialogTakesKey(this, ev)) return;
  if (!hasFocus() || !isEnabled() || count() == 0) {
    fc::FWidget::onKeyPress(ev);
    return;
  }
  const FKey key = ctrlToArrow(ev->key());
  const int h = std::max(1, int(getHeight()));
  switch (key) {
    case FKey::Up:
      moveSel(sel_ > 0 ? sel_ - 1 : count() - 1);
      break;
    case FKey::Down:
      moveSel(sel_ + 1 < count() ? sel_ + 1 : 0);
      break;
    case FKey::Right:
      if (sel_ + h < count()) moveSel(sel_ + h);
      break;
    case FKey::Left:
      if (sel_ - h >= 0) moveSel(sel_ - h);
      break;
    case FKey::Space:
      press(sel_);
      redraw();
      break;
    default: {
      // A hot key, alone or with Alt.
      auto code = static_cast<std::uint32_t>(key);
      // Subtracting this offset turns Alt+letter into the plain character, so one comparison
      // serves both forms.
      const std::uint32_t meta = static_cast<std::uint32_t>(FKey::Meta_a) - 'a';
      if (code >= meta + 0x20 && code <= meta + 0x7E) code -= meta;
      const char c = (code >= 0x20 && code <= 0x7E) ? char(code) : '\0';
      for (int i = 0; c && i < count(); ++i) {
        const Item& it = items_[std::size_t(i)];
        if (it.hotIndex >= 0 &&
            std::toupper(static_cast<unsigned char>(it.text[std::size_t(it.hotIndex)])) ==
                std::toupper(static_cast<unsigned char>(c))) {
          // Chosen by the press itself, not by a cursor move.
          sel_ = i;
          press(i);
          redraw();
          ev->accept();
          return;
        }
      }
      fc::FWidget::onKeyPress(ev);
      return;
    }
  }
  ev->accept();
}

void TCluster::mouseDown(fc::FMouseEvent* ev) {
  // Cleared first, so a click that only brings the focus leaves nothing for the release to press.
  pressedItem_ = -1;
  if (ev->getButton() != fc::MouseButton::Left || !isEnabled()) return;
  if (!hasFocus()) {
    focusControl(this);
    return;
  }
  const int i = findSel(ev->getX() - 1, ev->getY() - 1);
  if (i >= 0) {
    sel_ = i;
    pressedItem_ = i;
  }
  redraw();
}

void TCluster::onMouseDown(fc::FMouseEvent* ev) { mouseDown(ev); }

void TCluster::onMouseDoubleClick(fc::FMouseEvent* ev) { mouseDown(ev); }

void TCluster::onMouseUp(fc::FMouseEvent* ev) {
  const int i = pressedItem_;
  pressedItem_ = -1;
  // Releasing over another item presses nothing; the cursor stays where the button went down.
  if (i >= 0 && findSel(ev->getX() - 1, ev->getY() - 1) == i) {
    press(i);
    redraw();
  }
}

void TCluster::onFocusIn(fc::FFocusEvent* ev) {
  Ctl<fc::FWidget>::onFocusIn(ev);
  redraw();
}

void TCluster::onFocusOut(fc::FFocusEvent* ev) {
  Ctl<fc::FWidget>::onFocusOut(ev);
  redraw();
}

}  // namespace tessaly
