#pragma once
// Puts every command handler of the program into the application's dispatch table.
namespace tessaly {

class TZq481KVEApp;

void installCommandHandlers(TZq481KVEApp& app);

}  // namespace tessaly
