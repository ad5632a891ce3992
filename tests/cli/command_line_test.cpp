// The command line itself: the command table, the words of a usage error, help.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "cli/batch.h"
#include "cli/batch_commands.h"

using namespace tessaly;

namespace {

// What one parse gives: the request, and the text it wrote to each of the two streams.
struct Parsed {
  BatchRequest request;
  std::string out, err;
};

// Runs the parser in this process, without a child. The pointers in argv lead into the strings of
// args, which is taken by value and must not change size once they are collected. The closing null
// is not counted in argc, as for a real main.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "zq481");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  std::ostringstream out, err;
  Parsed p{parseBatchArguments(int(args.size()), argv.data(), out, err), "", ""};
  p.out = out.str();
  p.err = err.str();
  return p;
}

}  // namespace

// The lines stand in the order of the command table: line i must parse to entry i, and its name,
// summary and own help are checked along the way. A command added to the table or moved within it
// needs the same change here.
TEST(CommandTable, EveryCommandIsListedHelpedAndRunsItsOwnJob) {
  const std::string help = parse({"--help"}).out;
  const std::vector<std::vector<std::string>> lines = {
      {"write", "a.DAT", "--port", "COM2", "--port", "/dev/ttyUSB3"},
      {"read", "b.DAT"},
      {"verify", "a.DAT"},
      {"print", "a.DAT", "--channels", "7-3"},
      {"image", "a.DAT", "-o", "a.bin"},
      {"parse", "a.bin", "-o", "a.DAT"},
      {"check", "a.DAT"},
      {"export", "a.DAT"},
      {"import", "a.yaml", "-o", "a.DAT"},
      {"diff", "a.DAT", "b.DAT"},
      {"backups"},
      {"ports"},
      {"help", "write"},
  };
  // Stops the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(batchCommands().size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); i++) {
    const BatchCommand& command = batchCommands()[i];
    EXPECT_EQ(batchCommandNames()[i], command.name);
    // The spaces around the name make this match an entry in the list, not the same letters inside
    // another word.
    EXPECT_NE(help.find("  " + std::string(command.name) + " "), std::string::npos) << command.name;
    EXPECT_NE(help.find(command.summary), std::string::npos) << command.name;
    const Parsed own = parse({command.name, "--help"});
    EXPECT_EQ(own.request.status, 0);
    // Searching backwards from position 0 can match only at the start, so the help has to open
    // with the summary and the usage line.
    EXPECT_EQ(own.out.rfind(std::string(command.summary) + "\nUsage: zq481 " + command.name, 0), 0u)
        << own.out;
    const Parsed line = parse(lines[i]);
    // Compares addresses: the request points at the table's own entry, not at a copy.
    EXPECT_EQ(line.request.command, &command) << lines[i][0] << ": " << line.err;
  }
}

// Ports keep the order given, and the COM index counts from 0, so "com2" becomes index 1. A
// reversed range such as 12-3 passes the parser unchanged, with first 12 and last 3; putting it in
// order is left to a later step.
TEST(CommandTable, PortsAndChannelsArriveParsed) {
  const BatchRequest w = parse({"write", "a.DAT", "--port", "com2", "--port", "/dev/x"}).request;
  ASSERT_EQ(w.ports.size(), 2u);
  EXPECT_EQ(w.ports[0].kind, PortChoice::comNumber);
  EXPECT_EQ(w.ports[0].index, 1);
  EXPECT_EQ(w.ports[1].kind, PortChoice::device);
  EXPECT_EQ(w.ports[1].path, "/dev/x");
  const BatchRequest p = parse({"print", "a.DAT", "--channels", "12-3"}).request;
  EXPECT_TRUE(p.print.channels);
  EXPECT_EQ(p.print.first, 12);
  EXPECT_EQ(p.print.last, 3);
  EXPECT_FALSE(parse({"print", "a.DAT"}).request.print.channels);
}

// Each case checks the whole of standard error, so a changed word or an extra line fails. The
// expected text is built from the first argument, which is the command even where the mistake lies
// in what follows it.
TEST(UsageError, SaysWhatIsWrongInTheProgramsWordsAndWhereTheHelpIs) {
  struct Case {
    std::vector<std::string> args;
    const char* first;  // the first line; the second names the command's help
  };
  // The pairs mark the edges of the rules. An option written with "=" is named without its value,
  // a guess is offered only when a known word is near ("--prot" but not "--frob"), and after "--"
  // even "-b" counts as a plain argument.
  const Case cases[] = {
      {{"write", "x.DAT", "--prot", "COM1"}, "unknown option '--prot'; did you mean '--port'?"},
      {{"write", "x.DAT", "--prot=COM1"}, "unknown option '--prot'; did you mean '--port'?"},
      {{"write", "--verfiy", "x.DAT"}, "unknown option '--verfiy'; did you mean '--verify'?"},
      {{"check", "--frob"}, "unknown option '--frob'"},
      {{"check", "-x", "a.DAT"}, "unknown option '-x'"},
      {{"check"}, "missing FILE.DAT"},
      {{"image", "a.DAT"}, "missing -o IMAGE.bin"},
      {{"diff", "a.DAT"}, "missing B"},
      {{"check", "a.DAT", "b.DAT"}, "'b.DAT' is one argument too many"},
      {{"check", "a.DAT", "--", "-b"}, "'-b' is one argument too many"},
      {{"ports", "x"}, "'x' is one argument too many"},
      {{"read", "o.DAT", "--port"}, "option '--port' needs a value (COMn|DEVICE)"},
      {{"read", "o.DAT", "--port", "COM9"}, "--port COM9: expected COM1..COM4 or a device path"},
      {{"write", "--verify=maybe", "a.DAT"}, "option '--verify' takes no value"},
      {{"print", "a.DAT", "--channels", "3-x"},
       "--channels 3-x: expected channel numbers 0..99 as A-B or A"},
      {{"export", "a.DAT", "--format", "xml"}, "--format xml: expected yaml or csv"},
      {{"help", "wrtie"}, "unknown command 'wrtie'; did you mean 'write'?"},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.args);
    // A refused line carries no command, so there is no job to run, and its status 2 is the one
    // for misuse.
    EXPECT_EQ(p.request.command, nullptr) << c.first;
    EXPECT_EQ(p.request.status, 2) << c.first;
    EXPECT_EQ(p.err,
              "zq481 " + c.args[0] + ": " + c.first + "\nsee 'zq481 " + c.args[0] + " --help'\n");
    EXPECT_EQ(p.out, "");
  }
  // Case does not matter in --format, as in the extension it stands for.
  EXPECT_EQ(parse({"export", "a.DAT", "--format", "CSV"}).request.format, "csv");
}

// The empty word stands for the general help: "help" is then compared with "--help", and for
// "write" it is "help write" with "write --help".
TEST_F(BatchTest, HelpCommandPrintsWhatHelpPrints) {
  for (const std::string command : {"", "write", "diff", "help"}) {
    std::vector<std::string> help = {"help"}, option = {"--help"};
    if (!command.empty()) {
      help.push_back(command);
      // The command goes in front of the option, giving "write --help" rather than "--help write".
      option.insert(option.begin(), command);
    }
    const BatchResult a = run(help), b = run(option);
    EXPECT_EQ(a.status, 0) << command << ": " << a.err;
    EXPECT_EQ(a.out, b.out) << command;
    EXPECT_NE(a.out.find("Usage: zq481"), std::string::npos) << command;
  }
}

// Runs each job twice, once with the file named and once with "-" and the same bytes on standard
// input, and expects the same status and output. The output of the named run is the reference, so
// no expected text is kept here.
TEST_F(BatchTest, DashReadsStandardInputForEveryCommandThatReadsAFile) {
  // Seeds whose values import takes back.
  saveData("a.dat", sample(0));
  saveData("b.dat", sample(5));
  writeFile("a.bin", imageOf(sample(0)));
  const std::string a = readFile("a.dat");
  ASSERT_EQ(run({"export", path("a.dat"), "-o", path("a.yaml")}).status, 0);
  ASSERT_EQ(run({"export", path("a.dat"), "-o", path("a.csv")}).status, 0);
  struct Case {
    std::vector<std::string> named, dashed;  // the same job, the file named or on standard input
    std::string input;
    std::string output;  // a file both make, compared; empty: standard output
  };
  // A command that takes two files appears once for each place where "-" may stand: import for its
  // source and its base, diff for either side. Diff is also given an image, which it has to
  // recognise without a file name to go by.
  const Case cases[] = {
      {{"check", path("a.dat")}, {"check", "-"}, a, ""},
      {{"export", path("a.dat")}, {"export", "-"}, a, ""},
      {{"export", path("a.dat"), "--format", "csv"}, {"export", "-", "--format", "csv"}, a, ""},
      {{"import", path("a.yaml"), "-o", "-"}, {"import", "-", "-o", "-"}, readFile("a.yaml"), ""},
      {{"import", path("a.csv"), "-o", "-", "--base", path("b.dat")},
       {"import", "-", "-o", "-", "--base", path("b.dat")},
       readFile("a.csv"),
       ""},
      {{"import", path("a.csv"), "-o", "-", "--base", path("b.dat")},
       {"import", path("a.csv"), "-o", "-", "--base", "-"},
       readFile("b.dat"),
       ""},
      {{"diff", path("a.dat"), path("b.dat")}, {"diff", "-", path("b.dat")}, a, ""},
      {{"diff", path("b.dat"), path("a.dat")}, {"diff", path("b.dat"), "-"}, a, ""},
      {{"diff", path("a.bin"), path("b.dat")}, {"diff", "-", path("b.dat")}, readFile("a.bin"), ""},
      {{"image", path("a.dat"), "-o", "-"}, {"image", "-", "-o", "-"}, a, ""},
      {{"parse", path("a.bin"), "-o", path("out.dat")},
       {"parse", "-", "-o", path("out.dat")},
       readFile("a.bin"),
       "out.dat"},
      {{"print", path("a.dat"), "-o", "-", "--common"},
       {"print", "-", "-o", "-", "--common"},
       a,
       ""},
  };
  for (const Case& c : cases) {
    const BatchResult named = run(c.named);
    // Has to be read before the second run, since both runs of parse write the same out.dat.
    const std::string fromFile = c.output.empty() ? named.out : readFile(c.output);
    const BatchResult dashed = run(c.dashed, c.input);
    const std::string fromInput = c.output.empty() ? dashed.out : readFile(c.output);
    EXPECT_EQ(dashed.status, named.status) << c.dashed[0] << ": " << dashed.err;
    // Without this, two runs that both printed nothing would compare as equal.
    EXPECT_FALSE(fromInput.empty()) << c.dashed[0] << " " << c.dashed[1] << ": " << dashed.err;
    std::string expected = fromFile;
    // Standard input has no name: check calls it so, the report's File Name is blank.
    if (c.dashed[0] == "check") expected.replace(0, path("a.dat").size(), "standard input");
    // Only the first occurrence of the path is cut out of the report.
    if (c.dashed[0] == "print")
      expected.replace(expected.find(path("a.dat")), path("a.dat").size(), "");
    EXPECT_EQ(fromInput, expected) << c.dashed[0];
  }

  // What standard input does not hold is said of it by that name.
  const BatchResult bad = run({"check", "-"}, "not a data file\n");
  // Status 1 means the job ran and failed on its data; the two refusals below get 2, as the
  // command line itself cannot work.
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err.rfind("zq481: standard input: ", 0), 0u) << bad.err;
  // The first reader would use up the input and leave nothing for the second, so two dashes are
  // refused.
  const BatchResult twice = run({"diff", "-", "-"}, a);
  EXPECT_EQ(twice.status, 2);
  EXPECT_NE(twice.err.find("standard input (-) is read once"), std::string::npos) << twice.err;
  // With --repeat standard input is needed for the answers to the prompts and cannot also hold the
  // data file.
  const BatchResult prompts = run({"write", "-", "--repeat"}, a);
  EXPECT_EQ(prompts.status, 2);
  EXPECT_NE(prompts.err.find("answers the prompts"), std::string::npos) << prompts.err;
}

// No arguments, a data file, and an option before a data file all ask for the screen. Each has to
// end with status 2 and one message, and leave standard output empty.
TEST_F(BatchTest, TheFullScreenProgramNeedsATerminal) {
  saveData("a.DAT", sample(0));
  // Here standard input is a pipe or /dev/null and standard output a pipe: no terminal.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {path("a.DAT")}, {"--no-mouse", path("a.DAT")}}) {
    const BatchResult r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "zq481: the full-screen program needs a terminal; 'zq481 --help' lists the batch "
              "commands\n");
    EXPECT_EQ(r.out, "");
  }
}
