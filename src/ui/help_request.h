#pragma once
// Dialogs ask for help and hints through the application (TKVEApplication), which decides
// whether help may open (not while it is already open or a transfer runs) and shows the topic.
#include <string>

namespace tessaly {

// Opens help on a context; a negative context means the application's current one.
void requestHelp(int context);

// The status-line hint of a help context (negative: the application's current one); windows
// whose focused control and own hint are silent show it.
std::string hintFor(int context);

}  // namespace tessaly
