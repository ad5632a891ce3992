#include "screen/form_events.h"

#include <fcntl.h>
#include <unistd.h>

#include "ui/posted_events.h"

namespace fc = finalcut;

namespace events {

fc::FApplication& application() {
  static const bool detached = [] {
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull < 0) return false;
    dup2(devNull, STDIN_FILENO);
    close(devNull);
    return true;
  }();
  (void)detached;
  static int argc = 1;
  static char name[] = "form_events";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit the toolkit's own objects may be gone before it.
  static fc::FApplication* const app = new fc::FApplication{argc, argv};
  return *app;
}

fc::FWidget* focused() { return fc::FWidget::getFocusWidget(); }

void press(fc::FKey key, int times) {
  for (int i = 0; i < times; ++i) {
    fc::FKeyEvent ev{fc::Event::KeyPress, key};
    fc::FApplication::sendEvent(focused(), &ev);
    tessaly::runPostedEvents();
  }
}

void type(const std::string& text) {
  for (char c : text) press(fc::FKey(static_cast<unsigned char>(c)));
}

void moveTo(tessaly::TKVEDialog& window, fc::FWidget& to) {
  window.changeFocus(focused(), &to);
  tessaly::runPostedEvents();
}

}  // namespace events
