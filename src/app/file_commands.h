#pragma once
// New, Open, Save, Save As and Delete on the configuration being edited.
#include <string>

#include "state/file_failure_text.h"

namespace tessaly {

class TZq481KVEApp;

void registerFileCommands(TZq481KVEApp& app);

void newCommand(TZq481KVEApp& app);
void openCommand(TZq481KVEApp& app);
void saveCommand(TZq481KVEApp& app);
void saveAsCommand(TZq481KVEApp& app);
void deleteCommand(TZq481KVEApp& app);

}  // namespace tessaly
