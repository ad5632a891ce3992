#include "app/help_window.h"

#include "messages/messages.h"

namespace fc = finalcut;

namespace tessaly {

THelpWindow::THelpWindow(fc::FWidget* parent, const THelpFile& file, int topic)
    : TKVEDialog{parent, msg::kTitleHelp, 4, 0, 76, 22}, view_{this, file} {
  centre();
  showCloseIcon();
  hint = msg::kHelpKeys;
  view_.setGeometry(fc::FPoint{1, 1}, fc::FSize{getWidth() - 2, getHeight() - 2}, false);
  view_.onTitle = [this](const std::string& title) {
    setText(fc::FString{msg::kTitleHelpTopic + title});
    redraw();
  };
  view_.showTopic(topic);
  view_.setFocus();
}

}  // namespace tessaly
