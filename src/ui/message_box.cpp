/*
 * Shows a modal message with a row of buttons and returns the command that closed it. The simpler
 * calls end in titledMessageBoxRect, which cleans and wraps the text, builds a dialog on the
 * stack, adds a button for each option bit and runs it. The option word carries both the kind, in
 * its low two bits, and the buttons. Clicking a button ends the dialog with its command, except
 * Help, which leaves the box open.
 */
#include "ui/message_box.h"

#include <final/final.h>

#include <memory>
#include <vector>

#include "messages/commands.h"
#include "messages/shown_text.h"
#include "ui/ctl.h"
#include "ui/help_request.h"
#include "ui/kve_dialog.h"

namespace fc = finalcut;

namespace tessaly {

std::string wrapStaticText(const std::string& text, int width) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string para = text.substr(start, end - start);
    bool centre = !para.empty() && para[0] == '\003';
    if (centre) para.erase(0, 1);
    // Runs at least once, so an empty paragraph still yields a blank line.
    do {
      std::string line;
      if (int(para.size()) <= width) {
        line = para;
        para.clear();
      } else {
        // The search includes index width, so a word that ends exactly at the edge stays whole:
        // "abc def" at width 3 cuts at 3.
        std::size_t cut = para.rfind(' ', std::size_t(width));
        // Without a usable blank the word is split at width; a cut of 0 would remove nothing and
        // loop forever.
        if (cut == std::string::npos || cut == 0) cut = std::size_t(width);
        line = para.substr(0, cut);
        para.erase(0, cut);
        while (!para.empty() && para[0] == ' ') para.erase(0, 1);
      }
      // Each wrapped piece of a centred paragraph is centred by itself: 10 characters in 35 get 12
      // blanks in front.
      if (centre && int(line.size()) < width)
        line.insert(0, std::size_t((width - int(line.size())) / 2), ' ');
      out += line;
      out += '\n';
    } while (!para.empty());
    if (end == text.size()) break;
    start = end + 1;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

int titledMessageBox(const std::string& text, unsigned options, const std::string& title,
                     int focus) {
  const int dw =
      int(fc::FWidget::getMainWidget() ? fc::FWidget::getMainWidget()->getDesktopWidth() : 80);
  const int dh =
      int(fc::FWidget::getMainWidget() ? fc::FWidget::getMainWidget()->getDesktopHeight() : 25) - 2;
  // Centred on the desktop's size but placed on the whole screen, as the classic boxes are.
  const int ax = (dw - 40) / 2, ay = (dh - 12) / 2;
  return titledMessageBoxRect(ax, ay, ax + 40, ay + 12, text, options, title, focus);
}

int titledMessageBoxRect(int ax, int ay, int bx, int by, const std::string& text, unsigned options,
                         const std::string& title, int focus) {
  static const char* const kindTitle[] = {"Warning", "Error", "Information", "Confirm"};
  const std::string shownTitle = title.empty() ? kindTitle[options & 3] : shownText(title);
  const int w = bx - ax, h = by - ay;

  // Windows are placed on the desktop, which starts under the menu bar line.
  TKVEDialog box{fc::FWidget::getMainWidget(), fc::FString{shownTitle}, ax, ay - 1, bx, by - 1};
  fc::FLabel message{&box};
  // A file name, a device or another program's words in the text may hold control bytes; the
  // line breaks and the centring mark are the box's own.
  message.setText(fc::FString{wrapStaticText(shownText(text, "\n\003"), w - 5)});
  // The label is w - 5 columns wide, the width used for wrapping, and ends on the row above the
  // buttons.
  TKVEDialog::place(message, 3, 2, w - 2, h - 3);

  struct Kind {
    unsigned bit;
    const char* text;
    int command;
  };
  static const Kind kinds[] = {{mfYesButton, "&Yes", cmYes},
                               {mfNoButton, "&No", cmNo},
                               {mfOKButton, "&OK", cmOK},
                               {mfCancelButton, "Cancel", cmCancel},
                               {mfHelpButton, "Help", cmHelp}};
  std::vector<const Kind*> used;
  for (const Kind& k : kinds)
    if (options & k.bit) used.push_back(&k);

  // Destroyed before the box.
  std::vector<std::unique_ptr<Ctl<fc::FButton>>> buttons;
  // Ten columns a button and two between: two buttons take 22, so in a box 40 wide they start at 9
  // and 21.
  const int total = int(used.size()) * 10 + (used.empty() ? 0 : int(used.size() - 1) * 2);
  int x = (w - total) / 2;
  for (const Kind* k : used) {
    auto b = std::make_unique<Ctl<fc::FButton>>(fc::FString{k->text}, &box);
    // A button is 10 columns with its shadow.
    b->setGeometry(fc::FPoint{x, h - 3}, fc::FSize{9, 1}, false);
    const int command = k->command;
    b->addCallback("clicked", [&box, command] {
      if (command == cmHelp)
        requestHelp(-1);
      else
        box.endModal(command);
    });
    box.focusOrder.push_back(b.get());
    buttons.push_back(std::move(b));
    x += 12;
  }
  if (!buttons.empty()) {
    // A focus past the last button wraps round: 3 with two buttons picks the first.
    const int first = focus <= 1 ? 0 : focus - 1;
    buttons[std::size_t(first) % buttons.size()]->setFocus();
  }
  return box.execute();
}

int messageBox(const std::string& text, unsigned options) {
  return titledMessageBox(text, options, "", 0);
}

}  // namespace tessaly
