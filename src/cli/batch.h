#pragma once
// The program's jobs run from the command line, without the full-screen interface.

#include <ostream>
#include <string>
#include <vector>

#include "cli/batch_jobs.h"

namespace tessaly {

// The commands, as the first argument names them; the typo hint picks from them too.
const std::vector<std::string>& batchCommandNames();

// True when the arguments are for runBatch: a job (argv[1] is a command, --help, -h or
// --version) or arguments that neither a job nor the full-screen program understands. The
// toolkit's options and one data file belong to the full-screen program.
bool isBatchInvocation(int argc, char** argv);

// What the arguments of a batch job ask for, before anything runs.
struct BatchRequest {
  enum class Command {
    none,  // nothing to run: help or version shown, or a usage error; see status
    write,
    read,
    ports,
    print,
    image,
    parse,
    check,
    backups,
    exportText,
    importText,
    diff,
    verify
  };
  Command command = Command::none;
  int status = 0;  // with none: 0 after help or version, 2 after a usage error
  std::string file, output, backup, format, base, other;
  std::vector<PortChoice> ports;  // one per --port, each a valid choice
  bool probe = false;
  RadioJobOptions radioJob;
  PrintRequest print;
};

// The batch command line's options and operands (argv[1] names the command); help, version and
// usage texts go to out and err. Reads no file and opens no port.
BatchRequest parseBatchArguments(int argc, char** argv, std::ostream& out, std::ostream& err);

// Runs the job and returns the exit status: 0 done, 1 the job failed (the reason on standard
// error), 2 bad usage, 128 + the signal when SIGINT, SIGTERM or SIGHUP stopped it (130, 143,
// 129): the job ends at its next safe point, with the port's settings put back and no
// temporary file left.
int runBatch(int argc, char** argv);

}  // namespace tessaly
