/*
 * Lays out a small dialog around one number line and converts between its text and an int32_t. The
 * caller loads a starting value with setData, runs the dialog and reads the answer with getData.
 * OK goes through valid, which can turn down the value given to the constructor and put the focus
 * back on the number.
 */
#include "forms/number_form.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "messages/commands.h"
#include "ui/help_request.h"
#include "ui/message_box.h"
#include "messages/messages.h"

namespace fc = finalcut;

namespace tessaly {

TNumberForm::TNumberForm(fc::FWidget* parent, int ax, int ay, int bx, int by,
                         const fc::FString& title, const char* prompt, const char* suffix,
                         int32_t initialValue, bool acceptSameValue, const char* sameValueMessage)
    : TKVEDialog{parent, title, ax, ay, bx, by},
      prompt_{prompt},
      suffix_{suffix},
      sameValueMessage_{sameValueMessage},
      initialValue_{initialValue},
      acceptSameValue_{acceptSameValue} {
  // This window may be moved and closed from its title bar.
  movable = true;
  showCloseIcon();

  const int w = bx - ax, h = by - ay;
  // Centres the prompt plus six spare columns; the number line starts under the prompt's first
  // column and the suffix ends there. With w = 45 and a 17-character prompt, a = (45 - 17 - 6) / 2
  // = 11.
  const int a = (w - int(std::strlen(prompt_)) - 6) / 2;
  promptText.setText(prompt_);
  place(promptText, a, 2, w - a - 2, 3);
  place(number, a, 4, a + 6, 5);
  suffixLabel.setText(suffix_);
  place(suffixLabel, a - 6, 4, a, 5);
  suffixLabel.link(&number);
  // Buttons are 12 columns with their shadow, 14 apart.
  const int x = (w - 42) / 2;
  place(ok, x, h - 3, x + 11, h - 2);
  place(cancel, x + 14, h - 3, x + 25, h - 2);
  place(help, x + 28, h - 3, x + 39, h - 2);

  focusOrder = {&number, &ok, &cancel, &help};
  number.setFocus();
}

void TNumberForm::setData(int32_t value) {
  char text[3] = {};
  // The buffer takes two characters and the terminator, so the value must be 0 to 99; 100 would be
  // cut to 10.
  std::snprintf(text, sizeof text, "%d", int(value));
  number.setData(text);
  number.redraw();
}

int32_t TNumberForm::getData() const {
  char text[3] = {};
  number.getData(text);
  text[2] = '\0';
  if (text[0] == '\0') return -1;
  return int32_t(std::strtol(text, nullptr, 10));
}

bool TNumberForm::valid(int command) {
  if (command != cmOK) return true;
  if (!number.valid(command)) return false;
  // The line's own check comes first, so getData reads accepted text here. An empty line gives -1,
  // which differs from any channel number and so is not refused as the same value.
  if (acceptSameValue_ || getData() != initialValue_) return true;
  if (sameValueMessage_) titledMessageBox(sameValueMessage_, mfOKButton, msg::kWarning);
  // Back on the number, whichever way OK was chosen.
  changeFocus(getFocusWidget(), &number);
  return false;
}

bool TNumberForm::preKey(fc::FWidget* source, fc::FKeyEvent* ev) {
  const fc::FKey k = ev->key();
  if (k != fc::FKey::Return && k != fc::FKey::Enter) return false;
  return moveByFieldKeys(source, ev);
}

void TNumberForm::handleCommand(int command, int, void*) { handleStandardCommand(command); }

}  // namespace tessaly
