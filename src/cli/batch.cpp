#include "cli/batch.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

#include "cli/batch_commands.h"
#include "cli/batch_status.h"
#include "cli/interrupt_catcher.h"
#include "cli/start_arguments.h"
#include "cli/usage_error.h"
#include "data/file_replace.h"
#include "messages/messages.h"

namespace tessaly {
namespace {

// Tests hold every save at its last step, to send the job a signal meanwhile: the job opens this
// named pipe, says so on standard error, and waits until the pipe's writers have closed it.
constexpr const char kSavePauseVariable[] = "ZQ481_TEST_SAVE_PAUSE";
// Set by runBatch before it installs pauseSave, which therefore finds a path here. The text
// belongs to the process environment and is not freed.
const char* savePausePipe = nullptr;

// O_NONBLOCK lets the open return at once even without a writer; if it fails, the save goes on
// unpaused. The writer has to be there first, since reading a pipe that has no writers gives 0 and
// ends the wait immediately.
void pauseSave() {
  const int fd = ::open(savePausePipe, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  // Back to blocking mode: otherwise a read from an empty pipe would fail with EAGAIN, and the
  // loop below would end while a writer still holds the pipe.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::fputs("zq481: save paused\n", stderr);
  char byte;
  while (::read(fd, &byte, 1) > 0) {}
  ::close(fd);
}

const char kFooter[] =
    "Started without a command, zq481 is the full-screen program; zq481 FILE.DAT opens the\n"
    "file in it.\n"
    "Exit status: 0 done, 1 the job failed (the reason on standard error), 2 bad usage,\n"
    "3 written but not verified (write --verify), 130 interrupted by Ctrl-C (143 SIGTERM,\n"
    "129 SIGHUP); diff and verify: 0 the same, 1 different, 2 trouble. --port defaults to the\n"
    "port selected in the defaults file; COMn devices come from the settings file\n"
    "(COM1=/dev/ttyUSB0). Several --port options do several radios at once; {port} in a file\n"
    "name becomes the port's name. Reads are kept in the backup folder (BACKUP=).";

}  // namespace

const std::vector<std::string>& batchCommandNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const BatchCommand& command : batchCommands()) list.push_back(command.name);
    return list;
  }();
  return names;
}

BatchRequest parseBatchArguments(int argc, char** argv, std::ostream& out, std::ostream& err) {
  BatchRequest request;
  CLI::App app{std::string(msg::kProgramName) + ": the jobs of the programming tool " +
                   "without the full-screen interface.",
               "zq481"};
  app.set_version_flag("--version", std::string(msg::kProgramName) + " " + msg::kVersion);
  app.footer(kFooter);
  app.require_subcommand(1, 1);
  std::vector<std::pair<const CLI::App*, const BatchCommand*>> parsers;
  for (const BatchCommand& command : batchCommands()) {
    CLI::App* parser = app.add_subcommand(command.name, command.summary);
    command.options(*parser, request);
    parsers.emplace_back(parser, &command);
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) {
      app.exit(e, out, err);
      request.status = batchOk;
      return request;
    }
    // argv[1] names the command: the start sends nothing else here but help and version.
    std::string name = "zq481";
    const CLI::App* parser = &app;
    for (const auto& [command, row] : parsers)
      if (argc > 1 && argv[1] && row->name == std::string(argv[1])) {
        parser = command;
        name += std::string(" ") + row->name;
      }
    err << name << ": " << usageErrorText(e, *parser, argc, argv) << "\nsee '" << name
        << " --help'\n";
    request.status = batchUsage;
    return request;
  }
  for (const auto& [parser, command] : parsers)
    if (parser->parsed()) request.command = command;
  return request;
}

namespace {

int runJob(const StartArguments& start, int argc, char** argv) {
  if (start.kind == StartArguments::usage) {
    reportError(start.error);
    return batchUsage;
  }
  const BatchRequest request = parseBatchArguments(argc, argv, std::cout, std::cerr);
  if (!request.command) return request.status;
  BatchContext context(argc > 0 ? argv[0] : nullptr);
  return request.command->run(context, request);
}

}  // namespace

int refuseScreenWithoutTerminal() {
  if (::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1) return batchOk;
  reportError(msg::kScreenNeedsTerminal);
  return batchUsage;
}

int runBatch(const StartArguments& start, int argc, char** argv) {
  // Over a file-size limit a write then fails with EFBIG and is told, instead of the signal
  // ending the job without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  if ((savePausePipe = std::getenv(kSavePauseVariable)) != nullptr) setReplacePause(pauseSave);
  const InterruptCatcher catcher;
  const int status = runJob(start, argc, argv);
  // A job the signal stopped ends as the signal would have ended it; one that finished anyway
  // says how it finished.
  if (status != batchOk && InterruptCatcher::interrupted()) return InterruptCatcher::exitStatus();
  return status;
}

}  // namespace tessaly
