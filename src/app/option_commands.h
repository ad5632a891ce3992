#pragma once
// The serial port choice, Default Setting, Default Directory and the About box.
namespace tessaly {

class TZq481KVEApp;

void registerOptionCommands(TZq481KVEApp& app);

void selectComPort(TZq481KVEApp& app, int index);
void defaultSettingCommand(TZq481KVEApp& app);
void defaultDirectoryCommand(TZq481KVEApp& app);
void aboutCommand(TZq481KVEApp& app);

}  // namespace tessaly
