#include "app/print_commands.h"

#include "state/commands.h"
#include "print_ui/print_command.h"
#include "state/raised_flag.h"
#include "app/zq481_kve_app.h"

namespace tessaly {

void registerPrintCommand(TZq481KVEApp& app) {
  app.registerCommand(cmPrint, hcPrint, [&app] {
    const RaisedFlag open{app.formOpen};
    TProgramState& s = app.state();
    printCommand(app.desktop(), s.printOptions, s.workData, s.settings.printer);
  });
}

}  // namespace tessaly
