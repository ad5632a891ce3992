#pragma once
// The message box used for every message of the program: a title, up to five buttons and a
// chosen initial focus. Returns the command that closed it (cmCancel for Esc).
#include <string>

namespace tessaly {

enum MessageBoxOption : unsigned {
  mfWarning = 0x0000,
  mfError = 0x0001,
  mfInformation = 0x0002,
  mfConfirmation = 0x0003,
  mfYesButton = 0x0100,
  mfNoButton = 0x0200,
  mfOKButton = 0x0400,
  mfCancelButton = 0x0800,
  mfHelpButton = 0x1000,
  mfOKCancel = mfOKButton | mfCancelButton,
  mfConfirm = mfConfirmation | mfOKButton | mfCancelButton | mfHelpButton,
};

// focus: 0 or 1 the first button, 2 the second, ...; an empty title uses the kind's default
// ("Warning", "Error", "Information", "Confirm").
int titledMessageBox(const std::string& text, unsigned options, const std::string& title = "",
                     int focus = 0);
// Bounds in the screen's coordinates (row 0 is the menu bar line): left, top, right, bottom.
int titledMessageBoxRect(int ax, int ay, int bx, int by, const std::string& text, unsigned options,
                         const std::string& title = "", int focus = 0);

// The plain box of the input controls' range and picture errors (default title of the kind).
int messageBox(const std::string& text, unsigned options);

// Lines of a static text as it is shown in a box width columns wide: '\n' breaks lines, long
// lines wrap at blanks, a line starting with '\003' is centred.
std::string wrapStaticText(const std::string& text, int width);

}  // namespace tessaly
