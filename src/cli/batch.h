#pragma once
// The program's jobs run from the command line, without the full-screen interface.

#include <ostream>
#include <string>
#include <vector>

#include "cli/batch_jobs.h"

namespace tessaly {

struct BatchCommand;
struct StartArguments;

// The commands, as the first argument names them; the typo hint picks from them too.
const std::vector<std::string>& batchCommandNames();

// What the arguments of a batch job ask for, before anything runs.
struct BatchRequest {
  // The command to run; none when there is nothing to run (help or version shown, or a usage
  // error): see status.
  const BatchCommand* command = nullptr;
  int status = 0;  // without a command: 0 after help or version, 2 after a usage error
  std::string file, output, backup, format, base, other;
  std::vector<PortChoice> ports;  // one per --port, each a valid choice
  bool probe = false;
  std::string topic;  // help: the command whose help is asked for; empty for the list
  bool json = false;  // --json: the result as one JSON document on standard output
  RadioJobOptions radioJob;
  PrintRequest print;
};

// The batch command line's options and operands (argv[1] names the command); help, version and
// usage texts go to out and err. Reads no file and opens no port.
BatchRequest parseBatchArguments(int argc, char** argv, std::ostream& out, std::ostream& err);

// The full-screen program draws on standard output and reads its keys from standard input:
// without a terminal on both it may not start. Then says so and gives 2 (bad usage), else 0.
int refuseScreenWithoutTerminal();

// Runs the job that start (readStartArguments of the same arguments) found, or reports its usage
// error, and returns the exit status: 0 done, 1 the job failed (the reason on standard
// error), 2 bad usage, 128 + the signal when SIGINT, SIGTERM or SIGHUP stopped it (130, 143,
// 129): the job ends at its next safe point, with the port's settings put back and no
// temporary file left.
int runBatch(const StartArguments& start, int argc, char** argv);

}  // namespace tessaly
