/*
 * Asks whether to try the printer again, in a small modal box. Enter ends the box with cmOK and
 * other keys go to the base dialog; askDeviceRetry then turns the closing command into a yes or
 * no, where anything but cmOK means no.
 */
#include "print_ui/device_error_prompt.h"

#include <cstring>

#include "messages/commands.h"
#include "messages/messages.h"
#include "messages/print_messages.h"

namespace fc = finalcut;

namespace tessaly {
namespace {

constexpr int kWidth = 34, kHeight = 6;

// Width of a text whose hot keys are marked with tildes.
int shownLength(const char* text) {
  int n = 0;
  for (const char* p = text; *p; ++p)
    if (*p != '~') ++n;
  return n;
}

}  // namespace

TDeviceErrorPrompt::TDeviceErrorPrompt(fc::FWidget* parent)
    : TKVEDialog{parent, kPrintTitle, 0, 0, kWidth, kHeight} {
  centre();
  hint = msg::kDeviceAccessError;
}

void TDeviceErrorPrompt::draw() {
  TKVEDialog::draw();
  const auto& colors = *getColorTheme();
  const int w = int(getWidth());
  setColor(colors.dialog_fg, colors.dialog_bg);
  // Columns count from 1: in a box 34 wide, a 20-character text starts at 1 + 14 / 2 = 8.
  print() << fc::FPoint{1 + (w - int(std::strlen(msg::kDeviceAccessError))) / 2, 3}
          << msg::kDeviceAccessError;
  print() << fc::FPoint{1 + (w - shownLength(kRetryCancelKeys)) / 2, 4};
  bool hot = false;
  for (const char* p = kRetryCancelKeys; *p; ++p) {
    if (*p == '~') {
      // A tilde only switches the colour and takes no column, which is why shownLength leaves it
      // out when centring.
      hot = !hot;
      setColor(hot ? colors.label_hotkey_fg : colors.dialog_fg, colors.dialog_bg);
      continue;
    }
    print() << *p;
  }
}

void TDeviceErrorPrompt::onKeyPress(fc::FKeyEvent* ev) {
  if (ev->key() == fc::FKey::Return || ev->key() == fc::FKey::Enter) {
    ev->accept();
    endModal(cmOK);
    return;
  }
  TKVEDialog::onKeyPress(ev);
}

bool askDeviceRetry(fc::FWidget* parent) {
  TDeviceErrorPrompt prompt{parent};
  return prompt.execute() == cmOK;
}

}  // namespace tessaly
