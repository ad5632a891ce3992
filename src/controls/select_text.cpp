/*
 * Keeps an index into a borrowed list of texts. Marker clicks come back from the base as Left and
 * Right keys, so mouse and keyboard both end in selectItem, which posts the command. setData and
 * setList set the index directly, so they post nothing.
 */
#include "controls/select_text.h"

#include <cstring>

#include "controls/command_target.h"
#include "controls/control_support.h"

namespace fc = finalcut;
using fc::FKey;

namespace tessaly {

TSelectText::TSelectText(fc::FWidget* parent, const char* const* items, int count, int command)
    : TMarkerView{parent, FKey::Left, FKey::Right},
      items_(items),
      count_(std::uint16_t(count < 0 ? 0 : count)),
      command_(std::uint16_t(command)) {}

TSelectText::TSelectText(fc::FWidget* parent, const ValueList& list, int command)
    : TSelectText{parent, list.items, list.count, command} {}

const char* TSelectText::currentText() const {
  return (items_ && index_ < count_ && items_[index_]) ? items_[index_] : "";
}

void TSelectText::selectItem(int i) {
  if (i < 0 || i >= count_) return;
  index_ = std::uint16_t(i);
  if (command_ != 0) postCommand(this, command_, i, nullptr);
  redraw();
}

// memcpy needs no alignment: a text field of odd size may put this one at an odd address.
void TSelectText::getData(void* rec) const { std::memcpy(rec, &index_, sizeof index_); }

void TSelectText::setData(const void* rec) {
  std::uint16_t v;
  std::memcpy(&v, rec, sizeof v);
  // With an empty list count_ is 0, so this refuses each value.
  if (v >= count_) return;
  index_ = v;
  redraw();
}

void TSelectText::setList(const char* const* items, int count) {
  items_ = items;
  count_ = std::uint16_t(count < 0 ? 0 : count);
  // An index kept from a longer list could lie past the end of the new one.
  index_ = 0;
  redraw();
}

void TSelectText::draw() { drawRow(currentText(), 1, "|<|>|"); }

void TSelectText::onKeyPress(fc::FKeyEvent* ev) {
  if (dialogTakesKey(this, ev)) return;
  FKey key = ev->key();
  if (key == FKey::Space || key == FKey::Plus_sign)
    key = FKey::Right;
  else if (key == FKey::Minus_sign)
    key = FKey::Left;
  else
    key = ctrlToArrow(key);
  if (hasFocus() && (key == FKey::Left || key == FKey::Right)) {
    if (count_ > 0) {
      // With three items, Left at 0 goes to 2 and Right at 2 goes to 0.
      if (key == FKey::Left)
        selectItem(index_ == 0 ? count_ - 1 : index_ - 1);
      else
        selectItem(index_ + 1 >= count_ ? 0 : index_ + 1);
    }
    // Accepted for an empty list too.
    ev->accept();
    return;
  }
  fc::FWidget::onKeyPress(ev);
}

}  // namespace tessaly
