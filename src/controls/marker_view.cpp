/*
 * Draws a one-row control with two clickable markers at its end and turns a mouse click on either
 * into a key posted to the control itself, so a derived class can serve mouse and keyboard in one
 * key handler. A press stores its cell in pressColumn_ and pressRow_ and the release compares
 * against it; -1 means that no marker press is pending. Focus changes redraw because the colours
 * depend on the focus.
 */
#include "controls/marker_view.h"

#include <algorithm>

#include "controls/control_support.h"
#include "ui/posted_events.h"

namespace fc = finalcut;

namespace tessaly {

TMarkerView::TMarkerView(fc::FWidget* parent, fc::FKey firstKey, fc::FKey secondKey)
    : Ctl<fc::FWidget>{parent}, firstKey_(firstKey), secondKey_(secondKey) {
  setFocusable();
  unsetVisibleCursor();
}

TMarkerView::~TMarkerView() { cancelPostedEvents(this); }

void TMarkerView::drawRow(const std::string& text, int textColumn, const char* markers) {
  const int w = int(getWidth());
  if (w <= 0) return;
  const bool selected = hasFocus();
  const TColorPair textColor = selectorColor(selected ? 2 : 1);
  const TColorPair markerColor = selectorColor(selected ? 4 : 3);
  // Overwriting blanks keeps the row exactly w long: with w = 20 and column 1, at most 19
  // characters are copied.
  std::string row(std::size_t(w), ' ');
  if (textColumn >= 0 && textColumn < w)
    row.replace(std::size_t(textColumn), std::min(text.size(), std::size_t(w - textColumn)), text,
                0, std::size_t(w - textColumn));
  setColor(textColor.fg, textColor.bg);
  print() << fc::FPoint{1, 1} << fc::FString{row};
  if (w >= 5) {
    setColor(markerColor.fg, markerColor.bg);
    markFocus(selected);
    // Printing is 1-based, so w - 4 is 0-based column w - 5 and five characters end on the last
    // cell.
    print() << fc::FPoint{w - 4, 1} << markers;
    markFocus(false);
  }
  // Nothing is typed here: placing the hidden cursor takes the last line's away.
  setCursorPos(fc::FPoint{1, 1});
}

void TMarkerView::press(fc::FMouseEvent* ev) {
  pressColumn_ = pressRow_ = -1;
  if (ev->getButton() != fc::MouseButton::Left) return;
  if (!hasFocus()) {
    focusControl(this);
    return;
  }
  // Mouse columns are 1-based; with w = 20 the markers react at 0-based 16 and 18.
  const int w = int(getWidth()), x = ev->getX() - 1;
  if (x == w - 4 || x == w - 2) {
    pressColumn_ = x;
    pressRow_ = ev->getY();
  }
}

void TMarkerView::onMouseDown(fc::FMouseEvent* ev) { press(ev); }

// A second click soon after the first arrives only as a double click.
void TMarkerView::onMouseDoubleClick(fc::FMouseEvent* ev) { press(ev); }

void TMarkerView::onMouseUp(fc::FMouseEvent* ev) {
  const int column = pressColumn_, row = pressRow_;
  // Cleared before the checks, so one press serves at most one release.
  pressColumn_ = pressRow_ = -1;
  if (column < 0 || ev->getX() - 1 != column || ev->getY() != row) return;
  postKey(this, column == int(getWidth()) - 4 ? firstKey_ : secondKey_);
}

void TMarkerView::onFocusIn(fc::FFocusEvent* ev) {
  Ctl<fc::FWidget>::onFocusIn(ev);
  redraw();
}

void TMarkerView::onFocusOut(fc::FFocusEvent* ev) {
  Ctl<fc::FWidget>::onFocusOut(ev);
  redraw();
}

}  // namespace tessaly
