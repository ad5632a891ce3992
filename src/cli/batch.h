#pragma once
// The program's jobs run from the command line, without the full-screen interface.

#include <string>
#include <vector>

namespace tessaly {

// The commands, as the first argument names them; the typo hint picks from them too.
const std::vector<std::string>& batchCommandNames();

// True when the arguments are for runBatch: a job (argv[1] is a command, --help, -h or
// --version) or arguments that neither a job nor the full-screen program understands. The
// toolkit's options and one data file belong to the full-screen program.
bool isBatchInvocation(int argc, char** argv);

// Runs the job and returns the exit status: 0 done, 1 the job failed (the reason on standard
// error), 2 bad usage, 128 + the signal when SIGINT, SIGTERM or SIGHUP stopped it (130, 143,
// 129): the job ends at its next safe point, with the port's settings put back and no
// temporary file left.
int runBatch(int argc, char** argv);

}  // namespace tessaly
