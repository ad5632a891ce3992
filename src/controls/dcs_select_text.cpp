#include "dcs_select_text.h"

#include "commands.h"
#include "control_support.h"
#include "message_box.h"
#include "messages.h"

namespace tessaly {

void TDCSSelectText::selectItem(int i) {
  const int answer = titledMessageBox(msg::kDcsPolarityChange, mfOKCancel, "Attention", 2);
  if (answer == cmOK) TSelectText::selectItem(i);
}

}  // namespace tessaly
