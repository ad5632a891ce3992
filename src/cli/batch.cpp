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

#include "cli/batch_environment.h"
#include "cli/batch_jobs.h"
#include "cli/batch_status.h"
#include "cli/interrupt_catcher.h"
#include "cli/start_arguments.h"
#include "data/file_replace.h"
#include "messages/messages.h"

namespace tessaly {
namespace {

// A folder holding sys/, dev/ and proc/ of a test tree, in place of the machine's own.
constexpr const char kSystemRootVariable[] = "ZQ481_SYSTEM_ROOT";

// Tests hold every save at its last step, to send the job a signal meanwhile: the job opens this
// named pipe, says so on standard error, and waits until the pipe's writers have closed it.
constexpr const char kSavePauseVariable[] = "ZQ481_TEST_SAVE_PAUSE";
const char* savePausePipe = nullptr;

void pauseSave() {
  const int fd = ::open(savePausePipe, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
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

CLI::Option* addPortOption(CLI::App* command, std::vector<std::string>& ports) {
  return command
      ->add_option("--port", ports,
                   "serial port: COM1..COM4, or a device path (default: the selected port); "
                   "repeat it for several radios at once")
      ->type_name("COMn|DEVICE")
      ->allow_extra_args(false)
      ->check(CLI::Validator(
          [](std::string& text) {
            PortChoice choice;
            return parsePortChoice(text, choice) ? std::string()
                                                 : "expected COM1..COM4 or a device path";
          },
          "", "port"));
}

CLI::Option* addLogOption(CLI::App* command, std::string& log) {
  return command
      ->add_option("--log", log,
                   "append every byte exchanged with the radio to LOG (one line per burst)")
      ->type_name("LOG");
}

CLI::Option* addFormatOption(CLI::App* command, std::string& format, const char* what) {
  return command->add_option("--format", format, what)
      ->type_name("yaml|csv")
      ->transform(CLI::IsMember({"yaml", "csv"}, CLI::ignore_case).description(""));
}

// Radio after radio: the operator puts the next radio on the cable between two.
void addProductionOptions(CLI::App* write, RadioJobOptions& job) {
  CLI::Option* roster =
      write
          ->add_option("--roster", job.roster,
                       "write radio after radio, each unit of the CSV roster with its own "
                       "values (columns unit, paging_id_code, ...)")
          ->type_name("UNITS.csv");
  write
      ->add_option("--record", job.record,
                   "append a line per radio to RECORD.csv; a new run starts at the first "
                   "unit not done")
      ->type_name("RECORD.csv");
  CLI::Option* record = write->get_option("--record");
  CLI::Option* repeat =
      write->add_flag("--repeat", job.repeat, "write the same file radio after radio");
  roster->needs(record);
  repeat->excludes(roster);
}

}  // namespace

const std::vector<std::string>& batchCommandNames() {
  static const std::vector<std::string> names = {"write",  "read",   "print", "image",
                                                 "parse",  "check",  "ports", "backups",
                                                 "export", "import", "diff",  "verify"};
  return names;
}

bool isBatchInvocation(int argc, char** argv) {
  return readStartArguments(argc, argv).kind != StartArguments::screen;
}

BatchRequest parseBatchArguments(int argc, char** argv, std::ostream& out, std::ostream& err) {
  BatchRequest request;
  CLI::App app{std::string(msg::kProgramName) + ": the jobs of the programming tool " +
                   "without the full-screen interface.",
               "zq481"};
  app.set_version_flag("--version", std::string(msg::kProgramName) + " " + msg::kVersion);
  app.footer(kFooter);
  app.require_subcommand(1, 1);

  std::string& file = request.file;
  std::string& output = request.output;
  std::string& backup = request.backup;
  std::string& format = request.format;
  std::string& base = request.base;
  std::string& other = request.other;
  bool& probe = request.probe;
  RadioJobOptions& radioJob = request.radioJob;
  std::string channels;
  std::vector<std::string> ports;
  bool common = false;

  CLI::App* write = app.add_subcommand("write", "Program to Radio: write FILE.DAT into a radio");
  write->add_option("FILE.DAT", file, "the data file to write")->required();
  addPortOption(write, ports);
  write->add_option("--backup", backup, "first read the radio and save what it held")
      ->type_name("OUT.DAT");
  write->add_flag("--verify", radioJob.verify,
                  "read the radio back after writing and compare (exit 3: not verified)");
  addLogOption(write, radioJob.logFile);
  addProductionOptions(write, radioJob);

  CLI::App* read = app.add_subcommand("read", "Read from Radio: save a radio's data in OUT.DAT");
  read->add_option("OUT.DAT", file, "the data file to make")->required();
  addPortOption(read, ports);
  addLogOption(read, radioJob.logFile);

  CLI::App* portList =
      app.add_subcommand("ports", "list the serial ports: which cable is which, and its state");
  portList->add_flag("--probe", probe,
                     "also send the handshake on each free port: where does a radio in clone "
                     "mode answer? (no block is read or written)");

  CLI::App* print = app.add_subcommand("print", "print the report of FILE.DAT");
  print->add_option("FILE.DAT", file, "the data file to print")->required();
  print->add_flag("--common", common, "the Common Data page");
  print->add_option("--channels", channels, "the pages of channels A to B (or channel A)")
      ->type_name("A-B")
      ->check(CLI::Validator(
          [](std::string& text) {
            int a = 0, b = 0;
            return parseChannelRange(text, a, b) ? std::string()
                                                 : "expected channel numbers 0..99 as A-B or A";
          },
          "", "channels"));
  print
      ->add_option("-o,--output", output,
                   "write the report to OUT (- for standard output) "
                   "instead of the printer")
      ->type_name("OUT");
  print->footer("Without --common and --channels, the whole report is printed.");

  CLI::App* image = app.add_subcommand("image", "make the radio memory image of FILE.DAT");
  image->add_option("FILE.DAT", file, "the data file")->required();
  image->add_option("-o,--output", output, "the 2048-byte image (- for standard output)")
      ->type_name("IMAGE.bin")
      ->required();

  CLI::App* parse = app.add_subcommand("parse", "make a data file from a radio memory image");
  parse->add_option("IMAGE.bin", file, "the 2048-byte image")->required();
  parse->add_option("-o,--output", output, "the data file to make (- for standard output)")
      ->type_name("FILE.DAT")
      ->required();

  CLI::App* check = app.add_subcommand("check", "read FILE.DAT and report what it holds");
  check->add_option("FILE.DAT", file, "the data file")->required();

  CLI::App* backups =
      app.add_subcommand("backups", "list the backups of what radios held (BACKUP= folder)");

  CLI::App* exportCmd =
      app.add_subcommand("export", "write FILE.DAT as readable text (YAML or CSV)");
  exportCmd->add_option("FILE.DAT", file, "the data file")->required();
  exportCmd->add_option("-o,--output", output, "the text to make (default: standard output)")
      ->type_name("OUT|-");
  addFormatOption(exportCmd, format, "yaml: the whole configuration; csv: the channel table");
  exportCmd->footer(
      "The format follows OUT's extension (.csv, .yaml, .yml), else YAML. Values are the\n"
      "forms' own texts (145.01250, 12.5kHz, Upper, CTCSS with 88.5Hz, 250msec, true/false);\n"
      "only channels that are not blank are listed.");

  CLI::App* importCmd = app.add_subcommand(
      "import", "make a data file from a YAML or CSV text, checked as the forms check it");
  importCmd->add_option("IN", file, "the text (.yaml, .yml or .csv)")
      ->type_name("IN.yaml|IN.csv")
      ->required();
  importCmd->add_option("-o,--output", output, "the data file to make (- for standard output)")
      ->type_name("OUT.DAT")
      ->required();
  importCmd
      ->add_option("--base", base,
                   "CSV: the data file whose Common Data is kept; YAML: whose directory and "
                   "port lines are kept")
      ->type_name("BASE.DAT");
  addFormatOption(importCmd, format, "read IN as this format, whatever its name");
  importCmd->footer(
      "A missing key or an empty cell gives the field's reset value. Without --base, CSV keeps\n"
      "the factory Common Data, and the directory and port lines come from the defaults file.\n"
      "Every problem is told as IN:LINE: what is wrong; then no file is written.");

  CLI::App* diff = app.add_subcommand("diff", "show what differs between two configurations");
  diff->add_option("A", file, "a data file, a YAML or CSV text, or a 2048-byte image")->required();
  diff->add_option("B", other, "the same kinds")->required();
  diff->footer(
      "One line per differing field, in form order, as \"channel 05  RX Frequency  145.00000\n"
      "-> 146.02500\". With a CSV side only the channel tables are compared; with an image side\n"
      "what a radio cannot hold is left out, as verify does. Exit status: 0 the same,\n"
      "1 different, 2 trouble.");

  CLI::App* verify = app.add_subcommand("verify", "read a radio and compare it with FILE.DAT");
  verify->add_option("FILE.DAT", file, "the data file the radio should hold")->required();
  addPortOption(verify, ports);
  addLogOption(verify, radioJob.logFile);
  verify->footer(
      "The radio is read as read does; the differences are shown as diff shows them (FILE.DAT\n"
      "-> radio). Not counted, because a read cannot give them back: the Trunking bit, the\n"
      "current channel, trailing blanks of DTMF texts and the fields of channels that are not\n"
      "set up. Exit status: 0 the radio holds FILE.DAT, 1 it differs, 2 trouble (the file or\n"
      "the transfer), 130 interrupted.");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    request.status = app.exit(e, out, err) == 0 ? batchOk : batchUsage;
    return request;
  }

  if (!radioJob.record.empty() && !radioJob.production()) {
    err << "--record requires --roster or --repeat\nRun with --help for more information.\n";
    request.status = batchUsage;
    return request;
  }
  request.ports.resize(ports.size());
  for (std::size_t i = 0; i < ports.size(); i++) parsePortChoice(ports[i], request.ports[i]);
  request.print.common = common;
  request.print.output = output;
  if (!channels.empty()) {
    request.print.channels = true;
    parseChannelRange(channels, request.print.first, request.print.last);
  }
  using C = BatchRequest::Command;
  const std::pair<const CLI::App*, C> commands[] = {
      {write, C::write},          {read, C::read},       {portList, C::ports},
      {print, C::print},          {image, C::image},     {parse, C::parse},
      {check, C::check},          {backups, C::backups}, {exportCmd, C::exportText},
      {importCmd, C::importText}, {diff, C::diff},       {verify, C::verify}};
  for (const auto& [command, kind] : commands)
    if (command->parsed()) request.command = kind;
  return request;
}

namespace {

int runJob(int argc, char** argv) {
  const StartArguments start = readStartArguments(argc, argv);
  if (start.kind == StartArguments::usage) {
    reportError(start.error);
    return batchUsage;
  }
  const BatchRequest r = parseBatchArguments(argc, argv, std::cout, std::cerr);
  using C = BatchRequest::Command;
  switch (r.command) {
    case C::none:
      return r.status;
    case C::check:
      return batchCheck(r.file);
    case C::image:
      return batchImage(r.file, r.output);
    case C::exportText:
      return batchExport(r.file, r.output, r.format);
    case C::diff:
      return batchDiff(r.file, r.other);
    default:
      break;
  }

  BatchEnvironment env;
  loadBatchEnvironment(env, argc > 0 ? argv[0] : nullptr);
  switch (r.command) {
    case C::parse:
      return batchParse(env, r.file, r.output);
    case C::importText:
      return batchImport(env, r.file, r.output, r.base, r.format);
    case C::verify:
      return batchVerify(env, r.file, r.ports, r.radioJob);
    case C::read:
      return batchRead(env, r.file, r.ports, r.radioJob);
    case C::write:
      return batchWrite(env, r.file, r.ports, r.backup, r.radioJob);
    case C::ports: {
      const char* root = std::getenv(kSystemRootVariable);
      return batchPorts(env, r.probe, root ? root : "");
    }
    case C::backups:
      return batchBackups(env);
    case C::print:
      return batchPrint(env, r.file, r.print);
    default:
      return batchUsage;
  }
}

}  // namespace

int runBatch(int argc, char** argv) {
  // Over a file-size limit a write then fails with EFBIG and is told, instead of the signal
  // ending the job without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  if ((savePausePipe = std::getenv(kSavePauseVariable)) != nullptr) setReplacePause(pauseSave);
  const InterruptCatcher catcher;
  const int status = runJob(argc, argv);
  // A job the signal stopped ends as the signal would have ended it; one that finished anyway
  // says how it finished.
  if (status != batchOk && InterruptCatcher::interrupted()) return InterruptCatcher::exitStatus();
  return status;
}

}  // namespace tessaly
