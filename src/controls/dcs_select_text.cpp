#include "dcs_select_text.h"

#include "commands.h"
#include "control_support.h"
#include "message_box.h"

namespace tessaly {

void TDCSSelectText::selectItem(int i) {
  const int answer = titledMessageBox(
      "You are about to change the data of system.\nWhen you do so, you might not be able to "
      "receive DCS.\nDo you still want to change?\n",
      mfOKCancel, "Attention", 2);
  if (answer == cmOK) TSelectText::selectItem(i);
}

}  // namespace tessaly
