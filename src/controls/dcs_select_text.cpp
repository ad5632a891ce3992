/*
 * Puts a question before the inherited selection: only cmOK passes the index on, any other answer
 * ends the call.
 */
#include "controls/dcs_select_text.h"

#include "messages/commands.h"
#include "controls/control_support.h"
#include "ui/message_box.h"
#include "messages/messages.h"

namespace tessaly {

void TDCSSelectText::selectItem(int i) {
  const int answer = titledMessageBox(msg::kDcsPolarityChange, mfOKCancel, msg::kAttention, 2);
  if (answer == cmOK) TSelectText::selectItem(i);
}

}  // namespace tessaly
