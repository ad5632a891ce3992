#include "cli/batch.h"

#include <CLI/CLI.hpp>

#include <cstring>

#include "cli/batch_environment.h"
#include "cli/batch_jobs.h"
#include "cli/batch_status.h"
#include "state/messages.h"

namespace tessaly {
namespace {

constexpr const char* kCommands[] = {"write", "read", "print", "image", "parse", "check"};

const char kFooter[] =
    "Started without a command, zq481 is the full-screen program.\n"
    "Exit status: 0 done, 1 the job failed (the reason on standard error), 2 bad usage,\n"
    "130 interrupted by Ctrl-C. --port defaults to the port selected in the defaults file;\n"
    "COMn devices come from the settings file (COM1=/dev/ttyUSB0).";

CLI::Option* addPortOption(CLI::App* command, std::string& port) {
  return command
      ->add_option("--port", port,
                   "serial port: COM1..COM4, or a device path (default: the selected port)")
      ->type_name("COMn|DEVICE")
      ->check(CLI::Validator(
          [](std::string& text) {
            PortChoice choice;
            return parsePortChoice(text, choice) ? std::string()
                                                 : "expected COM1..COM4 or a device path";
          },
          "", "port"));
}

}  // namespace

bool isBatchInvocation(int argc, char** argv) {
  if (argc < 2 || !argv[1]) return false;
  for (const char* command : kCommands)
    if (std::strcmp(argv[1], command) == 0) return true;
  return std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
         std::strcmp(argv[1], "--version") == 0;
}

int runBatch(int argc, char** argv) {
  CLI::App app{std::string(msg::kProgramName) + ": the jobs of the programming tool " +
                   "without the full-screen interface.",
               "zq481"};
  app.set_version_flag("--version", std::string(msg::kProgramName) + " " + msg::kVersion);
  app.footer(kFooter);
  app.require_subcommand(1, 1);

  std::string file, output, port, backup, channels;
  bool common = false;

  CLI::App* write = app.add_subcommand("write", "Program to Radio: write FILE.DAT into a radio");
  write->add_option("FILE.DAT", file, "the data file to write")->required();
  addPortOption(write, port);
  write->add_option("--backup", backup, "first read the radio and save what it held")
      ->type_name("OUT.DAT");

  CLI::App* read = app.add_subcommand("read", "Read from Radio: save a radio's data in OUT.DAT");
  read->add_option("OUT.DAT", file, "the data file to make")->required();
  addPortOption(read, port);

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

  PortChoice portChoice;
  if (!port.empty()) parsePortChoice(port, portChoice);

  if (check->parsed()) return batchCheck(file);
  if (image->parsed()) return batchImage(file, output);

  BatchEnvironment env;
  loadBatchEnvironment(env, argc > 0 ? argv[0] : nullptr);
  if (parse->parsed()) return batchParse(env, file, output);
  if (read->parsed()) return batchRead(env, file, portChoice);
  if (write->parsed()) return batchWrite(env, file, portChoice, backup);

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
