#include "command_handlers.h"

#include "commands.h"
#include "common_data_command.h"
#include "file_commands.h"
#include "option_commands.h"
#include "print_commands.h"
#include "transfer_commands.h"
#include "zq481_kve_app.h"

namespace tessaly {

// The two editing forms register here as they are added.
void installCommandHandlers(TZq481KVEApp& app) {
  registerFileCommands(app);
  registerOptionCommands(app);
  registerPrintCommand(app);

  auto transfer = [&app] {
    TProgramState& s = app.state();
    return TransferTarget{s.workData, s.radioImage, s.defaultData.comPort, app.formOpen,
                          s.transferActive};
  };
  app.registerCommand(cmProgramToRadio, hcProgramToRadio,
                      [transfer] { programToRadio(transfer()); });
  app.registerCommand(cmReadFromRadio, hcReadFromRadio, [transfer] { readFromRadio(transfer()); });
  app.registerCommand(cmCommonData, hcCommonData, [&app] {
    commonDataCommand(app.desktop(), app.state().workData, app.state().defaultData,
                      app.formOpen);
  });
}

}  // namespace tessaly
