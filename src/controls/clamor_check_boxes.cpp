#include "controls/clamor_check_boxes.h"

#include "controls/command_target.h"
#include "messages/commands.h"

namespace tessaly {

TClamorCheckBoxes::TClamorCheckBoxes(finalcut::FWidget* parent, std::vector<std::string> items)
    : TCluster{parent, std::move(items)} {}

void TClamorCheckBoxes::press(int item) {
  if (item < 0 || item >= 16) return;
  value_ = std::uint16_t(value_ ^ (1u << item));
  postCommand(this, cmCheckBoxesPressed, 0, this);
}

bool TClamorCheckBoxes::marked(int item) const {
  return item >= 0 && item < 16 && (value_ & (1u << item)) != 0;
}

}  // namespace tessaly
