#include "app/help_window.h"

namespace fc = finalcut;

namespace tessaly {

THelpWindow::THelpWindow(fc::FWidget* parent, const THelpFile& file, int topic)
    : TKVEDialog{parent, "Help", 4, 0, 76, 22}, view_{this, file} {
  centre();
  hint = "Tab next reference  Enter follow  Backspace back  Esc close";
  view_.setGeometry(fc::FPoint{1, 1}, fc::FSize{getWidth() - 2, getHeight() - 2}, false);
  view_.onTitle = [this](const std::string& title) {
    setText(fc::FString{"Help - " + title});
    redraw();
  };
  view_.showTopic(topic);
  view_.setFocus();
}

}  // namespace tessaly
