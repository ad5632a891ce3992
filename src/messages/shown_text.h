#pragma once
// Text that comes from outside (device strings, file names, radio answers, another program's
// words) as it may reach a terminal: a control byte would retitle the window or clear the
// screen, so each is shown as \x1b. Printable ASCII and whole UTF-8 letters stay as they are.
#include <string>

namespace tessaly {

// Control bytes (C0, DEL, C1 in UTF-8) and bytes that are no part of a UTF-8 character, as \xNN.
// keep names control bytes of our own layout that stay ("\n" for a message box's lines).
std::string shownText(const std::string& text, const char* keep = "");

}  // namespace tessaly
