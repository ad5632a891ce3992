#pragma once
// The program's jobs run from the command line, without the full-screen interface.

namespace tessaly {

// True when the arguments ask for a batch job (argv[1] is a command, --help, -h or --version).
// Anything else, the full-screen program's own options included, belongs to the full-screen
// program.
bool isBatchInvocation(int argc, char** argv);

// Runs the job and returns the exit status: 0 done, 1 the job failed (the reason on standard
// error), 2 bad usage, 130 interrupted by Ctrl-C.
int runBatch(int argc, char** argv);

}  // namespace tessaly
