#include "screen/form_events.h"

#include <fcntl.h>
#include <unistd.h>

#include "ui/kve_application.h"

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
  // Never destroyed: at exit the toolkit's own objects may be gone before it. The program's own
  // application base, so that posted calls and help requests have their owner.
  static tessaly::TKVEApplication* const app = new tessaly::TKVEApplication{argc, argv};
  return *app;
}

void runPosted() {
  application();
  tessaly::TKVEApplication::instance()->postedEvents().run();
}

fc::FWidget* focused() { return fc::FWidget::getFocusWidget(); }

void press(fc::FKey key, int times) {
  for (int i = 0; i < times; ++i) {
    fc::FKeyEvent ev{fc::Event::KeyPress, key};
    fc::FApplication::sendEvent(focused(), &ev);
    runPosted();
  }
}

void type(const std::string& text) {
  for (char c : text) press(fc::FKey(static_cast<unsigned char>(c)));
}

void moveTo(tessaly::TKVEDialog& window, fc::FWidget& to) {
  window.changeFocus(focused(), &to);
  runPosted();
}

}  // namespace events
