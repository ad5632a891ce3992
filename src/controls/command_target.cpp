/*
 * Defers a command through the event queue and, on delivery, walks up the parents to the first
 * TCommandTarget; without one the command is dropped.
 */
#include "controls/command_target.h"

#include "ui/posted_events.h"

namespace tessaly {

void postCommand(finalcut::FWidget* source, int command, int infoInt, void* infoPtr) {
  putEvent(source, [source, command, infoInt, infoPtr] {
    for (auto* w = source->getParentWidget(); w; w = w->getParentWidget())
      if (auto* target = dynamic_cast<TCommandTarget*>(w)) {
        target->handleCommand(command, infoInt, infoPtr);
        return;
      }
  });
}

}  // namespace tessaly
