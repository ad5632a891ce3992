#pragma once
// New, Open, Save, Save As and Delete on the configuration being edited.
#include <string>

#include "messages/file_failure_text.h"

namespace tessaly {

class TZq481KVEApp;

void registerFileCommands(TZq481KVEApp& app);

void newCommand(TZq481KVEApp& app);
void openCommand(TZq481KVEApp& app);
void saveCommand(TZq481KVEApp& app);
void saveAsCommand(TZq481KVEApp& app);
void deleteCommand(TZq481KVEApp& app);

// What Open does with the name its dialog gave: read the file, take it on success, say why not
// on failure.
void openFile(TZq481KVEApp& app, const std::string& name);
// Opens a data file named on the command line once the program runs, as Open would.
void openAtStart(TZq481KVEApp& app, const std::string& name);

}  // namespace tessaly
