#pragma once
// Small pieces every control of the program shares: keys seen by the dialog first, the classic
// control-key aliases of the arrow keys, focus changes with their events, posted keys, colours.
#include <final/final.h>

namespace tessaly {

// The dialog's preKey hook; true when the dialog took the key (the event is then accepted).
bool dialogTakesKey(finalcut::FWidget* control, finalcut::FKeyEvent* ev);

// Ctrl+S/D/E/X as Left/Right/Up/Down, Ctrl+A/F as Home/End, Ctrl+G Del, Ctrl+V Ins,
// Ctrl+R/C as PgUp/PgDn, Ctrl+H as Backspace; any other key unchanged.
finalcut::FKey ctrlToArrow(finalcut::FKey key);

// Printable ASCII (0x20 to 0x7E) as a character, else 0.
char asciiChar(finalcut::FKey key);

// Gives control the focus the way Tab does (focus-out and focus-in events), so that the form's
// checks on leaving a field run.
void focusControl(finalcut::FWidget* control);

// Queues a key press for whichever control has the focus after the current event.
void postKey(finalcut::FWidget* owner, finalcut::FKey key);

struct TColorPair {
  finalcut::FColor fg, bg;
};

// Selector and up/down colours by palette entry: 1 text, 2 text when selected, 3 markers,
// 4 markers when selected.
TColorPair selectorColor(int entry);
// Input line colours: 1 text, 2 text when focused, 3 selected text, 4 scroll arrows.
TColorPair inputLineColor(int entry);
// Cluster colours: 1 items, 2 item under the cursor when focused, 3 hot key, 4 disabled.
TColorPair clusterColor(int entry);

// Without colours, the toolkit's own controls tell the focus apart by reverse video: what the
// colours set apart for the focus (a cluster's item under the cursor, a focused selector's
// markers, a line's selected text) is printed between markFocus(true) and markFocus(false).
// With colours both do nothing.
void markFocus(bool on);

}  // namespace tessaly
