#pragma once
// A window's rules in process: keys go to the focused control as the toolkit delivers them, the
// focus moves as Tab would move it, and the calls the window posts run as one loop turn runs
// them. Nothing is drawn and no window runs modally, so no terminal is needed; a check that
// shows a message box belongs to the screen tests.
#include <final/final.h>

#include <string>

#include "ui/kve_dialog.h"

namespace events {

// The one application object of the test process, built on no terminal (stdin is moved to
// /dev/null first, so that a run from a terminal leaves it alone). Before any widget.
finalcut::FApplication& application();
// Runs the calls the windows posted, as the program's loop does each turn.
void runPosted();

finalcut::FWidget* focused();
// A key to the focused control, then what it posted; times over.
void press(finalcut::FKey key, int times = 1);
void type(const std::string& text);
// The focus from the focused control to another, with the events Tab sends.
void moveTo(tessaly::TKVEDialog& window, finalcut::FWidget& to);

}  // namespace events
