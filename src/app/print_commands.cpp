/*
 * Ties cmPrint to printCommand(), handing it the options, working data and printer settings as
 * they stand at each call.
 */
#include "app/print_commands.h"

#include "messages/commands.h"
#include "print_ui/print_command.h"
#include "app/zq481_kve_app.h"

namespace tessaly {

void registerPrintCommand(TZq481KVEApp& app) {
  app.registerCommand(cmPrint, [&app] {
    TProgramState& s = app.state();
    printCommand(app.desktop(), s.printOptions, s.workData, s.settings.printer);
  });
}

}  // namespace tessaly
