/*
 * Defines the command line of every batch job and ties it to the function that does the work.
 * parseBatchArguments makes one subcommand of each row of batchCommands() and lets the row's
 * options function bind its operands and flags to fields of a single shared BatchRequest. Values
 * are checked while they are parsed: a ValidationError ends the parse, so no job starts on bad
 * arguments. After a good parse the chosen row's run function gets the filled request, and asks
 * the BatchContext for the environment only if its job needs it.
 */
#include "cli/batch_commands.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>

#include "cli/batch_jobs.h"
#include "cli/start_arguments.h"

namespace tessaly {
namespace {

// A folder holding sys/, dev/ and proc/ of a test tree, in place of the machine's own.
constexpr const char kSystemRootVariable[] = "ZQ481_SYSTEM_ROOT";

// The callback gets the texts of every --port together and appends one choice per text, in the
// order given. It keeps a reference to ports, so the request must outlive the parser. Without the
// option the list stays empty, and the job is left to take its default. Because extra arguments
// are off, each --port takes exactly one value: in "write --port COM1 A.DAT" the file name stays
// an operand instead of becoming a second port.
void addPortOption(CLI::App& command, std::vector<PortChoice>& ports) {
  command
      .add_option_function<std::vector<std::string>>(
          "--port",
          [&ports](const std::vector<std::string>& texts) {
            for (const std::string& text : texts) {
              PortChoice choice;
              // Throwing here leaves the choices before the bad one in the list, which does no
              // harm: the request then comes back without a command, so no job reads it.
              if (!parsePortChoice(text, choice))
                throw CLI::ValidationError("--port " + text +
                                           ": expected COM1..COM4 or a device path");
              ports.push_back(choice);
            }
          },
          "serial port: COM1..COM4, or a device path (default: the selected port); "
          "repeat it for several radios at once")
      ->type_name("COMn|DEVICE")
      ->allow_extra_args(false);
}

void addLogOption(CLI::App& command, std::string& log) {
  command
      .add_option("--log", log,
                  "append every byte exchanged with the radio to LOG (one line per burst)")
      ->type_name("LOG");
}

// The choice is stored in lower case, so "--format YAML" and "--format yaml" leave the same text
// in the request. The request's format is therefore empty (not given), "yaml" or "csv", and the
// jobs need not compare in other ways. The caller passes what as the help text, since the option
// chooses the output for export and the input for import.
void addFormatOption(CLI::App& command, std::string& format, const char* what) {
  command
      .add_option_function<std::string>(
          "--format",
          [&format](const std::string& text) {
            std::string lower = text;
            // The cast matters for bytes above 127: where char is signed they would reach tolower
            // as negative numbers, for which its behaviour is undefined.
            for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (lower != "yaml" && lower != "csv")
              throw CLI::ValidationError("--format " + text + ": expected yaml or csv");
            format = lower;
          },
          what)
      ->type_name("yaml|csv");
}

// For scripts: the result as one JSON document, its fields in the man page.
void addJsonOption(CLI::App& command, bool& json) {
  command.add_flag("--json", json,
                   "print the result as one JSON document on standard output (fields: man zq481)");
}

// The options for writing radio after radio depend on each other: --roster and --repeat exclude
// each other, --roster cannot go without --record, and --record alone is refused. The first two
// rules are declared on the options; the last needs a callback, because either of two options
// satisfies it.
void writeOptions(CLI::App& c, BatchRequest& r) {
  c.add_option("FILE.DAT", r.file, "the data file to write (- for standard input)")->required();
  addPortOption(c, r.ports);
  c.add_option("--backup", r.backup, "first read the radio and save what it held")
      ->type_name("OUT.DAT");
  c.add_flag("--verify", r.radioJob.verify,
             "read the radio back after writing and compare (exit 3: not verified)");
  addLogOption(c, r.radioJob.logFile);
  // Radio after radio: the operator puts the next radio on the cable between two.
  RadioJobOptions& job = r.radioJob;
  CLI::Option* roster = c.add_option("--roster", job.roster,
                                     "write radio after radio, each unit of the CSV roster with "
                                     "its own values (columns unit, paging_id_code, ...)")
                            ->type_name("UNITS.csv");
  CLI::Option* record = c.add_option("--record", job.record,
                                     "append a line per radio to RECORD.csv; a new run starts "
                                     "at the first unit not done")
                            ->type_name("RECORD.csv");
  // The exclusion works both ways, whichever of the two options comes first on the command line.
  c.add_flag("--repeat", job.repeat, "write FILE.DAT radio after radio")->excludes(roster);
  // Only the roster insists on a record; --repeat may run without one.
  roster->needs(record);
  addJsonOption(c, r.json);
  // Runs once the subcommand's options have all been taken in, so the order on the command line
  // does not matter: "--record R.csv --repeat" passes as "--repeat --record R.csv" does. The
  // lambda works on the request's own radioJob, which outlives this function.
  c.callback([&job] {
    if (!job.record.empty() && !job.production())
      throw CLI::ValidationError("--record", "requires --roster or --repeat");
  });
  c.footer(
      "With --roster or --repeat the radio on the cable is written first; then each next radio\n"
      "(one per --port) waits for a line on standard input (Enter; q to stop). A radio that\n"
      "failed is offered again. --backup then needs {unit} in its name.");
}

// Here r.file is the file to be made, not one to be read: read has no separate output option and
// hands this name to batchRead.
void readOptions(CLI::App& c, BatchRequest& r) {
  c.add_option("OUT.DAT", r.file, "the data file to make")->required();
  addPortOption(c, r.ports);
  addLogOption(c, r.radioJob.logFile);
  addJsonOption(c, r.json);
}

void verifyOptions(CLI::App& c, BatchRequest& r) {
  c.add_option("FILE.DAT", r.file, "the data file the radio should hold (- for standard input)")
      ->required();
  addPortOption(c, r.ports);
  addLogOption(c, r.radioJob.logFile);
  addJsonOption(c, r.json);
  c.footer(
      "The radio is read as read does; the differences are shown as diff shows them (FILE.DAT\n"
      "-> radio). Not counted, because a read cannot give them back: the Trunking bit, the\n"
      "current channel, trailing blanks of DTMF texts and the fields of channels that are not\n"
      "set up. Exit status: 0 the radio holds FILE.DAT, 1 it differs, 2 trouble (the file or\n"
      "the transfer), 130 interrupted. Several radios at once: each difference starts with its\n"
      "port, a table gives one result per port, and trouble with any radio gives 2.");
}

void printOptions(CLI::App& c, BatchRequest& r) {
  // The callback below captures the request's own PrintRequest through this reference, so the
  // range it stores is still there when the job runs.
  PrintRequest& print = r.print;
  c.add_option("FILE.DAT", r.file, "the data file to print (- for standard input)")->required();
  c.add_flag("--common", print.common, "the Common Data page");
  c.add_option_function<std::string>(
       "--channels",
       [&print](const std::string& text) {
         if (!parseChannelRange(text, print.first, print.last))
           throw CLI::ValidationError("--channels " + text +
                                      ": expected channel numbers 0..99 as A-B or A");
         // Raised only after the range has been accepted, so that first and last count only when
         // the user chose channels. A refused text never gets this far.
         print.channels = true;
       },
       "the pages of channels A to B (or channel A)")
      ->type_name("A-B");
  c.add_option("-o,--output", print.output,
               "write the report to OUT (- for standard output) "
               "instead of the printer")
      ->type_name("OUT");
  c.footer("Without --common and --channels, the whole report is printed.");
}

// The output is required, so the binary image goes to standard output only when "-" asks for it.
// Export differs: its result is text, and its output may be left out.
void imageOptions(CLI::App& c, BatchRequest& r) {
  c.add_option("FILE.DAT", r.file, "the data file (- for standard input)")->required();
  c.add_option("-o,--output", r.output, "the 2048-byte image (- for standard output)")
      ->type_name("IMAGE.bin")
      ->required();
}

// The reverse of image: r.file names the image and r.output the data file.
void parseOptions(CLI::App& c, BatchRequest& r) {
  c.add_option("IMAGE.bin", r.file, "the 2048-byte image (- for standard input)")->required();
  c.add_option("-o,--output", r.output, "the data file to make (- for standard output)")
      ->type_name("FILE.DAT")
      ->required();
}

void checkOptions(CLI::App& c, BatchRequest& r) {
  c.add_option("FILE.DAT", r.file, "the data file (- for standard input)")->required();
  addJsonOption(c, r.json);
}

// Both options may be missing. An empty output then stands for standard output, and an empty
// format leaves the choice to the job, which goes by the output's extension.
void exportOptions(CLI::App& c, BatchRequest& r) {
  c.add_option("FILE.DAT", r.file, "the data file (- for standard input)")->required();
  c.add_option("-o,--output", r.output, "the text to make (default: standard output)")
      ->type_name("OUT|-");
  addFormatOption(c, r.format, "yaml: the whole configuration; csv: the channel table");
  c.footer(
      "The format follows OUT's extension (.csv, .yaml, .yml), else YAML; a .DAT name or the\n"
      "input itself is refused. Values are the forms' own texts (145.01250, 12.5kHz, Upper,\n"
      "CTCSS with 88.5Hz, 250msec, true/false); only channels that are not blank are listed.");
}

void importOptions(CLI::App& c, BatchRequest& r) {
  c.add_option("IN", r.file, "the text (.yaml, .yml or .csv; - for standard input)")
      ->type_name("IN.yaml|IN.csv")
      ->required();
  c.add_option("-o,--output", r.output, "the data file to make (- for standard output)")
      ->type_name("OUT.DAT")
      ->required();
  c.add_option("--base", r.base,
               "CSV: the data file whose Common Data is kept; YAML: whose directory and "
               "port lines are kept")
      ->type_name("BASE.DAT");
  addFormatOption(c, r.format, "read IN as this format, whatever its name");
  c.footer(
      "A missing key or an empty cell gives the field's reset value. Without --base, CSV keeps\n"
      "the factory Common Data, and the directory and port lines come from the defaults file.\n"
      "Every problem is told as IN:LINE: what is wrong; then no file is written.");
}

// Operands are filled in the order they are declared, so A goes to r.file and B to r.other.
// Swapping the two declarations would turn round the direction of each difference shown.
void diffOptions(CLI::App& c, BatchRequest& r) {
  c.add_option("A", r.file,
               "a data file, a YAML or CSV text, or a 2048-byte image (- for standard input)")
      ->required();
  c.add_option("B", r.other, "the same kinds")->required();
  addJsonOption(c, r.json);
  c.footer(
      "One line per differing field, in form order, as \"channel 05  RX Frequency  145.00000\n"
      "-> 146.02500\". With a CSV side only the channel tables are compared; with an image side\n"
      "what a radio cannot hold is left out, as verify does. Exit status: 0 the same,\n"
      "1 different, 2 trouble.");
}

void backupsOptions(CLI::App& c, BatchRequest& r) { addJsonOption(c, r.json); }

void portsOptions(CLI::App& c, BatchRequest& r) {
  c.add_flag("--probe", r.probe,
             "also send the handshake on each free port: where does a radio in clone "
             "mode answer? (no block is read or written)");
  addJsonOption(c, r.json);
}

// getenv gives null for an unset variable, so an empty text is passed on in its place; the
// machine's own folders are then meant.
int runPorts(BatchContext& x, const BatchRequest& r) {
  const char* root = std::getenv(kSystemRootVariable);
  return batchPorts(x.environment(), r.probe, r.json, root ? root : "");
}

// The name is checked during the parse, so an unknown command is a usage error like any other bad
// argument, and runHelp only sees a topic that is a real command or empty.
void helpOptions(CLI::App& c, BatchRequest& r) {
  c.add_option_function<std::string>(
       "COMMAND",
       [&r](const std::string& text) {
         const std::vector<std::string>& names = batchCommandNames();
         if (std::find(names.begin(), names.end(), text) == names.end()) {
           // An empty hint means no command name was close enough; the message then ends after the
           // unknown word.
           const std::string hint = nearestWord(text, names);
           throw CLI::ValidationError(
               "unknown command '" + text + "'" +
               (hint.empty() ? std::string() : "; did you mean '" + hint + "'?"));
         }
         r.topic = text;
       },
       "the command whose options to show (without it: the list of commands)")
      ->type_name("COMMAND");
}

// What --help prints, by the same parser.
int runHelp(BatchContext&, const BatchRequest& r) {
  // Builds a second command line and parses it afresh: topic "read" gives "zq481 read --help", no
  // topic gives "zq481 --help". The parser prints the text and returns status 0 without a command,
  // so this cannot start another job.
  std::vector<std::string> args = {"zq481"};
  if (!r.topic.empty()) args.push_back(r.topic);
  args.push_back("--help");
  // The pointers lead into the strings of args, so args must be complete before this loop and must
  // not change until the parse is over.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  // The closing null follows the convention for argv and is not counted: for topic "read" there
  // are three arguments and four pointers.
  argv.push_back(nullptr);
  return parseBatchArguments(int(args.size()), argv.data(), std::cout, std::cerr).status;
}

}  // namespace

const BatchEnvironment& BatchContext::environment() {
  // The environment is built in place and then filled, because it must not move once made. Later
  // calls return the same object, which lives as long as the context.
  if (!environment_) loadBatchEnvironment(environment_.emplace(), argv0_);
  return *environment_;
}

// The table is built on the first call and never changed, so the pointers to its rows that the
// parser and the request keep stay valid. The lambdas capture nothing, which lets them be stored
// as plain function pointers. A new row is enough to add a command to the parser, the help list
// and the known names.
const std::vector<BatchCommand>& batchCommands() {
  using X = BatchContext;
  using R = BatchRequest;
  static const std::vector<BatchCommand> commands = {
      {"write", "Program to Radio: write FILE.DAT into a radio", writeOptions,
       [](X& x, const R& r) {
         // The request is const and holds --json apart from the radio options, since jobs without
         // a radio use it too. The flag is therefore put into a copy of the options; read and
         // verify do the same.
         RadioJobOptions job = r.radioJob;
         job.json = r.json;
         return batchWrite(x.environment(), r.file, r.ports, r.backup, job);
       }},
      {"read", "Read from Radio: save a radio's data in OUT.DAT", readOptions,
       [](X& x, const R& r) {
         RadioJobOptions job = r.radioJob;
         job.json = r.json;
         return batchRead(x.environment(), r.file, r.ports, job);
       }},
      {"verify", "read a radio and compare it with FILE.DAT", verifyOptions,
       [](X& x, const R& r) {
         RadioJobOptions job = r.radioJob;
         job.json = r.json;
         return batchVerify(x.environment(), r.file, r.ports, job);
       }},
      {"print", "print the report of FILE.DAT", printOptions,
       [](X& x, const R& r) { return batchPrint(x.environment(), r.file, r.print); }},
      {"image", "make the radio memory image of FILE.DAT", imageOptions,
       [](X&, const R& r) { return batchImage(r.file, r.output); }},
      {"parse", "make a data file from a radio memory image", parseOptions,
       [](X& x, const R& r) { return batchParse(x.environment(), r.file, r.output); }},
      {"check", "read FILE.DAT and report what it holds", checkOptions,
       [](X&, const R& r) { return batchCheck(r.file, r.json); }},
      {"export", "write FILE.DAT as readable text (YAML or CSV)", exportOptions,
       [](X&, const R& r) { return batchExport(r.file, r.output, r.format); }},
      {"import", "make a data file from a YAML or CSV text, checked as the forms check it",
       importOptions,
       [](X& x, const R& r) {
         return batchImport(x.environment(), r.file, r.output, r.base, r.format);
       }},
      {"diff", "show what differs between two configurations", diffOptions,
       [](X&, const R& r) { return batchDiff(r.file, r.other, r.json); }},
      {"backups", "list the backups of what radios held (BACKUP= folder)", backupsOptions,
       [](X& x, const R& r) { return batchBackups(x.environment(), r.json); }},
      {"ports", "list the serial ports: which cable is which, and its state", portsOptions,
       runPorts},
      {"help", "show the options of COMMAND, or this list", helpOptions, runHelp},
  };
  return commands;
}

}  // namespace tessaly
