#pragma once
// The toolkit hands every key of one keyboard read to the widget focused when the read began,
// so a key typed right after one that moved the focus reaches the control that was left.
#include <final/final.h>

namespace tessaly {

// When source no longer has the focus, gives the key to the focused control instead (also one
// of a window opened meanwhile) and returns true: the key is then done with.
bool passToFocused(finalcut::FWidget* source, finalcut::FKeyEvent* ev);

}  // namespace tessaly
