#include "about_box.h"

#include "message_box.h"

namespace fc = finalcut;

namespace tessaly {

TAboutBox::TAboutBox(fc::FWidget* parent) : TKVEDialog{parent, "About KVE Version", 0, 0, 47, 20} {
  centre();
  place(text_, 1, 2, 45, 7);
  text_.setText(fc::FString{wrapStaticText("\003ZQ481V/U Tessaly\n\n\003Version 1.00", 44)});
  place(ok_, 20, 17, 27, 18);  // 8 columns with the shadow
  ok_.addCallback("clicked", [this] { endModal(cmOK); });
  focusOrder = {&ok_};
  ok_.setFocus();
}

}  // namespace tessaly
