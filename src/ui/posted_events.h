#pragma once
// The program's putEvent: a call queued now runs at the end of the current loop turn, after the
// event being handled and the focus change it caused, also inside nested modal loops.
#include <functional>

namespace tessaly {

// owner: the object the call works on; its destructor calls cancelPostedEvents(owner) so that
// no queued call outlives it. nullptr for calls that need no owner.
void putEvent(const void* owner, std::function<void()> call);

// Runs every queued call, including calls queued while draining. The application calls this
// once per loop turn.
void runPostedEvents();

void cancelPostedEvents(const void* owner);

}  // namespace tessaly
