#include "cli/batch.h"
#include "app/command_handlers.h"
#include "state/program_state.h"
#include "app/toolkit_arguments.h"
#include "app/zq481_kve_app.h"

int main(int argc, char* argv[]) {
  if (tessaly::isBatchInvocation(argc, argv)) return tessaly::runBatch(argc, argv);
  tessaly::TProgramState state;
  tessaly::prepareProgramState(state, argc > 0 ? argv[0] : "zq481");
  tessaly::ToolkitArguments args{argc, argv};
  tessaly::TZq481KVEApp app{args.count(), args.values(), state};
  tessaly::installCommandHandlers(app);
  return app.run();
}
