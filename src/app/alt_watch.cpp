/*
 * Compares each shift state with the previous one to catch Alt going down or up; after closing the
 * menu it reports nothing until two successive calls see Alt up.
 */
#include "app/alt_watch.h"

namespace tessaly {

TAltWatch::Action TAltWatch::step(int shiftState, bool menuSelected, bool menuReachable) {
  const bool before = lastShiftState_ & kAlt, now = shiftState & kAlt;
  lastShiftState_ = shiftState;
  if (altSuppress_) {
    if (!before && !now) altSuppress_ = false;
    return Action::none;
  }
  if (before && !now && !menuSelected) return menuReachable ? Action::openMenu : Action::none;
  if (!before && now && menuSelected) {
    altSuppress_ = true;
    return Action::closeMenu;
  }
  return Action::none;
}

}  // namespace tessaly
