/*
 * Keeps a number and its decimal text in step and moves it by a fixed amount on request. After
 * construction both change together in setValue(), which also redraws; stepValue() and setData()
 * check the range before they call it. Marker clicks arrive as the same plus and minus keys that
 * onKeyPress handles.
 */
#include "controls/updown_num.h"

#include <cstring>

#include "controls/control_support.h"

namespace fc = finalcut;
using fc::FKey;

namespace tessaly {

TUpdownNum::TUpdownNum(fc::FWidget* parent, std::int32_t value, std::int32_t minValue,
                       std::int32_t maxValue, std::int32_t step)
    : TMarkerView{parent, FKey::Plus_sign, FKey::Minus_sign},
      value_(value),
      minValue_(minValue),
      maxValue_(maxValue),
      step_(step),
      text_(std::to_string(value)) {}

void TUpdownNum::setValue(std::int32_t v) {
  value_ = v;
  text_ = std::to_string(v);
  redraw();
}

void TUpdownNum::stepValue(bool up) {
  // 64-bit arithmetic keeps the sum from overflowing near the int32 limits. There is no clamping:
  // 90 plus a step of 30 with a maximum of 100 stays at 90.
  const std::int64_t next = std::int64_t(value_) + (up ? step_ : -std::int64_t(step_));
  if (next >= minValue_ && next <= maxValue_) setValue(std::int32_t(next));
}

void TUpdownNum::getData(void* rec) const { std::memcpy(rec, &value_, sizeof value_); }

void TUpdownNum::setData(const void* rec) {
  std::int32_t v;
  std::memcpy(&v, rec, sizeof v);
  if (v >= minValue_ && v <= maxValue_) setValue(v);
}

void TUpdownNum::draw() {
  const int w = int(getWidth());
  // Eleven columns are five for " msec", one blank and five for the markers: w = 20 and "500"
  // start at column 6.
  const int at = w - 11 - int(text_.size());
  std::string body = text_ + " msec";
  int column = at;
  if (column < 0) {
    // In a narrow control the leading characters are cut, so the unit keeps its place before the
    // markers.
    body.erase(0, std::size_t(-column));
    column = 0;
  }
  drawRow(body, column, "|+|-|");
}

void TUpdownNum::onKeyPress(fc::FKeyEvent* ev) {
  if (dialogTakesKey(this, ev)) return;
  const FKey key = ev->key();
  if (hasFocus() && (key == FKey::Plus_sign || key == FKey::Minus_sign)) {
    stepValue(key == FKey::Plus_sign);
    ev->accept();
    return;
  }
  // Left and Right do nothing here; left over, the toolkit would move the focus with them.
  if (hasFocus() && (key == FKey::Left || key == FKey::Right)) {
    ev->accept();
    return;
  }
  fc::FWidget::onKeyPress(ev);
}

}  // namespace tessaly
