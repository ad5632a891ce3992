/*
 * Picks a batch run or the full-screen program from the arguments and returns the exit status of
 * whichever ran.
 */
#include <cstdio>
#include <string>

#include "cli/batch.h"
#include "cli/start_arguments.h"
#include "app/command_handlers.h"
#include "app/file_commands.h"
#include "state/program_state.h"
#include "app/toolkit_arguments.h"
#include "app/zq481_kve_app.h"

int main(int argc, char* argv[]) {
  const tessaly::StartArguments start = tessaly::readStartArguments(argc, argv);
  if (start.kind != tessaly::StartArguments::screen) return tessaly::runBatch(start, argc, argv);
  // A nonzero result is both the refusal and the exit status.
  if (const int refused = tessaly::refuseScreenWithoutTerminal()) return refused;
  tessaly::TProgramState state;
  // With argc 0, argv[0] is a null pointer, so a fixed name stands in.
  tessaly::prepareProgramState(state, argc > 0 ? argv[0] : "zq481");
  int status;
  std::string notice;
  {
    tessaly::ToolkitArguments args{argc, argv};
    // Declared after state and args, so it is destroyed before them.
    tessaly::TZq481KVEApp app{args.count(), args.values(), state};
    tessaly::installCommandHandlers(app);
    if (!start.dataFile.empty()) tessaly::openAtStart(app, start.dataFile);
    status = app.run();
    // Copied out here because app ends with this block.
    notice = app.stopNotice();
  }
  // The application has given the terminal back: the notice stays readable after it.
  if (!notice.empty()) std::fprintf(stderr, "%s\n", notice.c_str());
  return status;
}
