#include "command_handlers.h"

#include "commands.h"
#include "file_commands.h"
#include "option_commands.h"
#include "system_data_command.h"
#include "zq481_kve_app.h"

namespace tessaly {

// Print, the two editing forms and the two transfers register here as they are added.
void installCommandHandlers(TZq481KVEApp& app) {
  registerFileCommands(app);
  registerOptionCommands(app);
  app.registerCommand(cmSystemData, hcSystemData, [&app] {
    systemDataCommand(app.state().workData, app.state().defaultData, app.formOpen);
  });
}

}  // namespace tessaly
