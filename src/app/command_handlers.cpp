#include "command_handlers.h"

#include "file_commands.h"
#include "option_commands.h"

namespace tessaly {

// Print, the two editing forms and the two transfers register here as they are added.
void installCommandHandlers(TZq481KVEApp& app) {
  registerFileCommands(app);
  registerOptionCommands(app);
}

}  // namespace tessaly
