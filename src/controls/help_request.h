#pragma once
// Dialogs ask for help through this hook; the application decides whether help may open
// (not while it is already open or a transfer runs) and shows the topic.
#include <functional>

namespace tessaly {

void setHelpHandler(std::function<void(int context)> handler);

// Opens help on a context; a negative context means the application's current one.
void requestHelp(int context);

}  // namespace tessaly
