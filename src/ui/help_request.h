#pragma once
// Dialogs ask for help through this hook; the application decides whether help may open
// (not while it is already open or a transfer runs) and shows the topic.
#include <functional>
#include <string>

namespace tessaly {

void setHelpHandler(std::function<void(int context)> handler);

// Opens help on a context; a negative context means the application's current one.
void requestHelp(int context);

// The status-line hint of a help context (negative: the application's current one); windows
// whose focused control and own hint are silent show it.
void setHintProvider(std::function<std::string(int context)> provider);
std::string hintFor(int context);

}  // namespace tessaly
