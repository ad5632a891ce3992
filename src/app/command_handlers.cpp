#include "app/command_handlers.h"

#include <string>

#include "state/com_ports.h"
#include "messages/commands.h"
#include "messages/messages.h"
#include "forms/common_data_command.h"
#include "app/file_commands.h"
#include "app/option_commands.h"
#include "app/print_commands.h"
#include "app/stop_signals.h"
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
    const int port = s.defaultData.comPort;
    return TransferTarget{s.workData,
                          s.radioImage,
                          s.serialDriver,
                          port,
                          s.transferActive,
                          s.settings,
                          comPortName(port, s.comPorts),
                          s.transferClock,
                          [] { return stopSignal() != 0; },
                          &s.transferStopWords};
  };
  app.registerCommand(cmProgramToRadio, [transfer] { programToRadio(transfer()); });
  app.registerCommand(cmReadFromRadio, [&app, transfer] {
    // Another radio's memory must not be saved over the file it was read after: like New, it
    // has no file until Save As gives it one.
    if (!readFromRadio(transfer())) return;
    app.state().workData.fileName.clear();
    app.setCaptionText(msg::kCaptionRead);
  });
  app.registerCommand(cmCommonData, [&app] {
    commonDataCommand(app.desktop(), app.state().workData, app.state().defaultData);
  });
  app.registerCommand(cmSystemData, [&app] {
    systemDataCommand(app.desktop(), app.state().workData, app.state().defaultData);
  });
}

}  // namespace tessaly
