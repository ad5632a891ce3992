#include "controls/clamor_radio_buttons.h"

#include "controls/command_target.h"
#include "messages/commands.h"

namespace tessaly {

TClamorRadioButtons::TClamorRadioButtons(finalcut::FWidget* parent, std::vector<std::string> items)
    : TCluster{parent, std::move(items)} {}

void TClamorRadioButtons::press(int item) {
  value_ = std::uint16_t(item);
  postCommand(this, cmRadioButtonsPressed, 0, this);
}

// The cursor chooses as it moves; the form must hear of it like of a press, or what it enables
// would no longer match the choice.
void TClamorRadioButtons::movedTo(int item) {
  if (item == value_) return;
  press(item);
}

bool TClamorRadioButtons::marked(int item) const { return item == value_; }

void TClamorRadioButtons::setData(const void* rec) {
  TCluster::setData(rec);
  sel_ = value_ < count() ? value_ : 0;
}

}  // namespace tessaly
