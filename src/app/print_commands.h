#pragma once
// The File menu's Print command.
namespace tessaly {

class TZq481KVEApp;

void registerPrintCommand(TZq481KVEApp& app);

}  // namespace tessaly
