#pragma once
// The toolkit hands every key of one keyboard read to the control that had the focus when the
// read began. A key typed ahead of a focus change (Enter, Tab, Up, Down moving on) would land in
// the field just left; this sends it on to the control that holds the focus now.
#include <final/final.h>

namespace tessaly {

// True when the key was meant for another control of the same window and has been passed on.
bool forwardToFocused(finalcut::FWidget* source, finalcut::FKeyEvent* ev);

}  // namespace tessaly
