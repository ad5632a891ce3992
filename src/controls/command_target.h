#pragma once
// Controls report changes to their form by posting commands, never by calling it: the form
// implements TCommandTarget and receives the command after the current event has been handled.
#include <final/final.h>

namespace tessaly {

class TCommandTarget {
 public:
  virtual ~TCommandTarget() = default;
  // infoInt: e.g. a selector's new index; infoPtr: e.g. the cluster that was pressed.
  virtual void handleCommand(int command, int infoInt, void* infoPtr) = 0;
};

// Queues command for the nearest TCommandTarget among source's parents (looked up when it is
// delivered). Queued under source as owner: a control's destructor cancels its commands.
void postCommand(finalcut::FWidget* source, int command, int infoInt, void* infoPtr);

}  // namespace tessaly
