#include "app/command_handlers.h"

#include "state/commands.h"
#include "forms/common_data_command.h"
#include "app/file_commands.h"
#include "app/option_commands.h"
#include "app/print_commands.h"
#include "forms/system_data_command.h"
#include "transfer_ui/transfer_commands.h"
#include "app/zq481_kve_app.h"

namespace tessaly {

// The two editing forms register here as they are added.
void installCommandHandlers(TZq481KVEApp& app) {
  registerFileCommands(app);
  registerOptionCommands(app);
  registerPrintCommand(app);

  auto transfer = [&app] {
    TProgramState& s = app.state();
    return TransferTarget{s.workData,   s.radioImage,    s.serialDriver, s.defaultData.comPort,
                          app.formOpen, s.transferActive};
  };
  app.registerCommand(cmProgramToRadio, hcProgramToRadio,
                      [transfer] { programToRadio(transfer()); });
  app.registerCommand(cmReadFromRadio, hcReadFromRadio, [transfer] { readFromRadio(transfer()); });
  app.registerCommand(cmCommonData, hcCommonData, [&app] {
    commonDataCommand(app.desktop(), app.state().workData, app.state().defaultData, app.formOpen);
  });
  app.registerCommand(cmSystemData, hcSystemData, [&app] {
    systemDataCommand(app.desktop(), app.state().workData, app.state().defaultData, app.formOpen);
  });
}

}  // namespace tessaly
