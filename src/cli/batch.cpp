#include "cli/batch.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <cstring>

#include "cli/batch_environment.h"
#include "cli/batch_jobs.h"
#include "cli/batch_status.h"
#include "cli/start_arguments.h"
#include "state/messages.h"

namespace tessaly {
namespace {

// A folder holding sys/, dev/ and proc/ of a test tree, in place of the machine's own.
constexpr const char kSystemRootVariable[] = "ZQ481_SYSTEM_ROOT";

const char kFooter[] =
    "Started without a command, zq481 is the full-screen program; zq481 FILE.DAT opens the\n"
    "file in it.\n"
    "Exit status: 0 done, 1 the job failed (the reason on standard error), 2 bad usage,\n"
    "130 interrupted by Ctrl-C. --port defaults to the port selected in the defaults file;\n"
    "COMn devices come from the settings file (COM1=/dev/ttyUSB0). Several --port options\n"
    "do several radios at once; {port} in a file name becomes the port's name.";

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

}  // namespace

const std::vector<std::string>& batchCommandNames() {
  static const std::vector<std::string> names = {"write", "read",  "print", "image",
                                                 "parse", "check", "ports"};
  return names;
}

bool isBatchInvocation(int argc, char** argv) {
  return readStartArguments(argc, argv).kind != StartArguments::screen;
}

int runBatch(int argc, char** argv) {
  const StartArguments start = readStartArguments(argc, argv);
  if (start.kind == StartArguments::usage) {
    reportError(start.error);
    return batchUsage;
  }
  CLI::App app{std::string(msg::kProgramName) + ": the jobs of the programming tool " +
                   "without the full-screen interface.",
               "zq481"};
  app.set_version_flag("--version", std::string(msg::kProgramName) + " " + msg::kVersion);
  app.footer(kFooter);
  app.require_subcommand(1, 1);

  std::string file, output, backup, channels;
  std::vector<std::string> ports;
  bool common = false, probe = false;

  CLI::App* write = app.add_subcommand("write", "Program to Radio: write FILE.DAT into a radio");
  write->add_option("FILE.DAT", file, "the data file to write")->required();
  addPortOption(write, ports);
  write->add_option("--backup", backup, "first read the radio and save what it held")
      ->type_name("OUT.DAT");

  CLI::App* read = app.add_subcommand("read", "Read from Radio: save a radio's data in OUT.DAT");
  read->add_option("OUT.DAT", file, "the data file to make")->required();
  addPortOption(read, ports);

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

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? batchOk : batchUsage;
  }

  std::vector<PortChoice> portChoices(ports.size());
  for (std::size_t i = 0; i < ports.size(); i++) parsePortChoice(ports[i], portChoices[i]);

  if (check->parsed()) return batchCheck(file);
  if (image->parsed()) return batchImage(file, output);

  const BatchEnvironment env = loadBatchEnvironment(argc > 0 ? argv[0] : nullptr);
  if (parse->parsed()) return batchParse(env, file, output);
  if (read->parsed()) return batchRead(env, file, portChoices);
  if (write->parsed()) return batchWrite(env, file, portChoices, backup);
  if (portList->parsed()) {
    const char* root = std::getenv(kSystemRootVariable);
    return batchPorts(env, probe, root ? root : "");
  }

  PrintRequest request;
  request.common = common;
  request.output = output;
  if (!channels.empty()) {
    request.channels = true;
    parseChannelRange(channels, request.first, request.last);
  }
  return batchPrint(env, file, request);
}

}  // namespace tessaly
