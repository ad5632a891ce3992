/*
 * Lays out a centred dialog showing the program name and version as wrapped text above a single OK
 * button, which takes the focus and whose command goes to the dialog's standard handling.
 */
#include "app/about_box.h"

#include <string>

#include "ui/message_box.h"
#include "messages/messages.h"

namespace fc = finalcut;

namespace tessaly {

TAboutBox::TAboutBox(fc::FWidget* parent) : TKVEDialog{parent, "About KVE Version", 0, 0, 47, 20} {
  centre();
  place(text_, 1, 2, 45, 7);
  const std::string text = std::string("\003") + msg::kProgramName + "\n\n\003" + msg::kVersion;
  text_.setText(fc::FString{wrapStaticText(text, 44)});
  place(ok_, 20, 17, 27, 18);  // 8 columns with the shadow
  focusOrder = {&ok_};
  ok_.setFocus();
}

void TAboutBox::handleCommand(int command, int, void*) { handleStandardCommand(command); }

}  // namespace tessaly
