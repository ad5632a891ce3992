// The jobs on files: check, image, parse, print, and the command line's own rules.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "cli/batch.h"
#include "cli/start_arguments.h"
#include "batch_fixture.h"
#include "report/print_report.h"

using namespace tessaly;

namespace {

// True for whatever does not start the screen, so a command line that is going to be refused
// counts as batch too.
bool isBatch(std::vector<std::string> args) {
  args.insert(args.begin(), "zq481");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  return readStartArguments(int(args.size()), argv.data()).kind != StartArguments::screen;
}

// Builds the expected report in this process with the library's own printReport. The tests that
// use it therefore check which parts, channels and file name the command chose, not the layout of
// the report.
std::string report(const TKVEData& data, bool common, bool system, int first, int last) {
  std::ostringstream out;
  printReport(out, data, common, system, first, last);
  return out.str();
}

}  // namespace

// Sorts command lines into the two sides without running either. A line goes to the screen only
// when it holds nothing but toolkit options and at most one data file.
TEST(BatchInvocation, ToolkitOptionsAndOneDataFileAreTheScreens) {
  for (const char* command :
       {"write", "read", "print", "image", "parse", "check", "ports", "backups", "export", "import",
        "diff", "verify", "--help", "-h", "--version"})
    EXPECT_TRUE(isBatch({command, "x"})) << command;
  // What neither understands goes to the batch side, which reports it.
  for (const char* other : {"frob", "Write", "-o", "x.txt", "--no-mouse=1", "--no-"})
    EXPECT_TRUE(isBatch({other})) << other;
  // A batch option wins even when a toolkit option or a data file stands before it.
  EXPECT_TRUE(isBatch({"--no-mouse", "--version"}));
  EXPECT_TRUE(isBatch({"RADIO1.DAT", "-h"}));
  EXPECT_FALSE(isBatch({}));
  // The value of "--encoding" is a word of its own, so "utf8" must not be taken for the file. The
  // extension matches in any case of letters, and after "--" a name may begin with a dash.
  const std::vector<std::vector<std::string>> screens = {
      {"--no-terminal-data-request"}, {"x.dat"},
      {"RADIO1.DAT", "--no-mouse"},   {"--encoding", "utf8", "a.Dat"},
      {"--dark", "--log-file=x"},     {"--", "-x.DAT"}};
  for (const auto& args : screens) EXPECT_FALSE(isBatch(args)) << args[0];
}

// A relative name is joined to the current folder at once, so it still leads to the same file if
// the program changes folder later. A name that is already absolute stays as it is.
TEST(BatchInvocation, TheFileToOpenIsTakenFromWhereTheProgramStarted) {
  std::vector<std::string> args = {"zq481", "--no-mouse", "sub/RADIO1.DAT"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(&a[0]);
  const StartArguments start = readStartArguments(int(argv.size()), argv.data());
  ASSERT_EQ(start.kind, StartArguments::screen);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  EXPECT_EQ(start.dataFile, std::string(here) + "/sub/RADIO1.DAT");
  args[2] = "/abs/B.dat";
  // The assignment may have moved the string's characters, so the old pointer cannot be kept.
  argv[2] = &args[2][0];
  EXPECT_EQ(readStartArguments(int(argv.size()), argv.data()).dataFile, "/abs/B.dat");
}

// An empty answer means no guess. Two swapped letters ("wrtie"), one left out ("prnt") or capitals
// still find the word, while "rd", which lacks two of the letters of "read", is already too far
// away.
TEST(BatchInvocation, TheNearestCommandIsAGoodGuessOrNone) {
  const std::vector<std::string> words = {"write", "read", "print", "image", "parse", "check"};
  struct Case {
    const char* typed;
    const char* meant;
  };
  for (const Case& c :
       {Case{"wrtie", "write"}, Case{"WRITE", "write"}, Case{"reda", "read"}, Case{"prnt", "print"},
        Case{"chekc", "check"}, Case{"imag", "image"}, Case{"frob", ""}, Case{"rd", ""},
        Case{"x", ""}, Case{"", ""}, Case{"writeread", ""}})
    EXPECT_EQ(nearestWord(c.typed, words), c.meant) << c.typed;
}

// Misuse has to end with status 2, a message on standard error and nothing on standard output. An
// empty message in a case leaves the wording unchecked; the others are compared whole.
TEST_F(BatchTest, HelpVersionAndUsageErrors) {
  const BatchResult version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "ZQ481V/U Tessaly Version 1.00\n");
  const BatchResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("write"), std::string::npos);

  saveData("a.dat", sample(1));
  struct Misuse {
    std::vector<std::string> args;
    std::string message;  // the whole of standard error, when it matters
  };
  const std::vector<Misuse> misuses = {
      {{"write"}, ""},
      {{"write", path("a.dat"), "--bogus"}, ""},
      {{"read", path("b.dat"), "--port", "COM5"}, ""},
      {{"read", path("b.dat"), "--port", "ttyUSB0"}, ""},
      {{"print", path("a.dat"), "--channels", "100"}, ""},
      {{"print", path("a.dat"), "--channels", "3-x"}, ""},
      {{"image", path("a.dat")}, ""},
      {{"check", path("a.dat"), path("a.dat")}, ""},
      {{"export", path("a.dat"), "--format", "xml"}, ""},
      {{"import", path("a.yaml")}, ""},
      {{"diff", path("a.dat")}, ""},
      {{"verify", path("a.dat"), "--port", "COM9"}, ""},
      // Not for the full-screen program either: no screen starts, no terminal is needed.
      {{"wrtie", path("a.dat")}, "zq481: unknown command 'wrtie'; did you mean 'write'?\n"},
      {{"frob"}, "zq481: unknown command 'frob'; zq481 --help lists the commands\n"},
      {{"--verison"}, "zq481: unknown option '--verison'; did you mean '--version'?\n"},
      {{"--bogus"}, "zq481: unknown option '--bogus'; zq481 --help lists the commands\n"},
      {{"notes.txt"}, "zq481: 'notes.txt' is neither a command nor a data file (*.DAT)\n"},
      {{"--no-mouse", "check", path("a.dat")},
       "zq481: the command 'check' must come first: zq481 check ...\n"},
      {{"a.DAT", "b.DAT"}, "zq481: one data file at a time: 'b.DAT' is one too many\n"},
      {{"a.DAT", "--encoding"}, "zq481: option '--encoding' needs a value\n"},
  };
  for (const Misuse& m : misuses) {
    const BatchResult r = run(m.args);
    EXPECT_EQ(r.status, 2) << m.args[0] << " " << r.err;
    EXPECT_FALSE(r.err.empty());
    if (!m.message.empty()) {
      EXPECT_EQ(r.err, m.message);
    }
    EXPECT_TRUE(r.out.empty()) << m.args[0] << ": " << r.out;
  }
  // Two of the cases above are reads into b.dat with a bad port: they must be refused before the
  // target is created.
  EXPECT_FALSE(exists("b.dat"));
}

// A readable file gives status 0 and a summary on standard output, even when nothing in it is set
// up. One that cannot be read gives 1 and the reason on standard error.
TEST_F(BatchTest, CheckReportsTheReadInWords) {
  saveData("good.dat", sample(1));
  const BatchResult good = run({"check", path("good.dat")});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_NE(good.out.find("reads cleanly"), std::string::npos) << good.out;
  // Neighbouring channels are joined into a range: the sample sets up 0, 5 and 6, told as "0,
  // 5-6".
  EXPECT_NE(good.out.find("channels set up: 0, 5-6 (3 of 100)"), std::string::npos) << good.out;

  TKVEData empty;
  saveData("empty.dat", empty);
  const BatchResult none = run({"check", path("empty.dat")});
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.out.find("channels set up: none (0 of 100)"), std::string::npos) << none.out;
  EXPECT_NE(none.out.find("Cloning RX Frequency is no set up."), std::string::npos) << none.out;

  // The bad files are made from good text, so each has a single thing wrong: the model case
  // replaces only the first line, and the short case keeps the first half.
  const std::string text = sample(1).toText();
  struct Case {
    const char* name;
    bool present;
    std::string bytes;
    const char* message;
  };
  const Case bad[] = {
      {"missing.dat", false, "", "Unable to open file."},
      {"model.dat", true, "ZQ999V1.00\r\n" + text.substr(text.find('\n') + 1),
       "Unusable file. Model/Version dose not correspond."},
      {"short.dat", true, text.substr(0, text.size() / 2), "Unable to read out file."},
  };
  for (const Case& c : bad) {
    // The missing case writes nothing, so its path leads to no file.
    if (c.present) writeFile(c.name, c.bytes);
    const BatchResult r = run({"check", path(c.name)});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(r.out.find("reads cleanly"), std::string::npos) << c.name;
  }
}

// Goes from data file to image and back, checking each step against the library. The two
// configurations are compared by their images because the directory, which parse fills in itself,
// differs from the original.
TEST_F(BatchTest, ImageAndParseRoundTrip) {
  const TKVEData data = sample(2);
  saveData("a.dat", data);
  ASSERT_EQ(run({"image", path("a.dat"), "-o", path("a.bin")}).status, 0);
  EXPECT_EQ(readFile("a.bin"), imageOf(data));

  const BatchResult parsed = run({"parse", path("a.bin"), "-o", path("b.dat")});
  ASSERT_EQ(parsed.status, 0) << parsed.err;
  TKVEData back;
  ASSERT_EQ(back.read(path("b.dat")), 1);
  EXPECT_EQ(imageOf(back), imageOf(data));
  // Seed 2 on channel 5 gives 145 + 2 + 5 = 152, a value checked here without the image builder.
  EXPECT_EQ(std::string(back.systemData.channel[5].rxFrequency), "152.12500");
  // A configuration read from an image carries the program's default directory, as Read from
  // Radio gives it.
  EXPECT_EQ(back.directory, folder);

  // An image needs its cloning frequency; a file of the wrong size is not an image.
  saveData("empty.dat", TKVEData());
  const BatchResult noClone = run({"image", path("empty.dat"), "-o", path("e.bin")});
  EXPECT_EQ(noClone.status, 1);
  EXPECT_NE(noClone.err.find("Cloning RX Frequency is no set up."), std::string::npos);
  EXPECT_FALSE(exists("e.bin"));
  // Dropping the first byte leaves the file one byte short. As with the failed image above, a
  // refused job must not leave an output file behind.
  writeFile("odd.bin", readFile("a.bin").substr(1));
  EXPECT_EQ(run({"parse", path("odd.bin"), "-o", path("c.dat")}).status, 1);
  EXPECT_FALSE(exists("c.dat"));
}

// The expected reports come from the same printer code, given the parts and channels that the
// options should select.
TEST_F(BatchTest, PrintGoesToAFileStandardOutputOrThePrinter) {
  const TKVEData data = sample(3);
  saveData("a.dat", data);
  // The report names the file as it was given.
  TKVEData named = data;
  named.fileName = path("a.dat");

  const BatchResult whole = run({"print", path("a.dat"), "-o", "-"});
  EXPECT_EQ(whole.status, 0) << whole.err;
  // With neither --common nor --channels the report covers both parts and all 100 channels.
  EXPECT_EQ(whole.out, report(named, true, true, 0, 99));

  // The reversed range 6-5 prints as 5 to 6, and --channels alone leaves the common part out.
  ASSERT_EQ(run({"print", path("a.dat"), "--channels", "6-5", "-o", path("r.txt")}).status, 0);
  EXPECT_EQ(readFile("r.txt"), report(named, false, true, 5, 6));

  // The settings file is read from the folder of the link, so writing it here redirects the
  // printer for the runs that follow.
  writeFile("zq481.INI", "PRN=" + path("printer.out") + "\n");
  ASSERT_EQ(run({"print", path("a.dat"), "--common"}).status, 0);
  // A single number is a range of one, 7 to 7, and naming both options prints both parts.
  ASSERT_EQ(run({"print", path("a.dat"), "--common", "--channels", "7"}).status, 0);
  // Both reports are expected in one file, in order: the second job adds to the printer's output
  // instead of replacing it.
  EXPECT_EQ(readFile("printer.out"),
            report(named, true, false, 0, 0) + report(named, true, true, 7, 7));

  // A printer that cannot be opened is told with the system's reason.
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  // The first path has no folder to hold it. The second is a pipe that nobody reads: ENXIO is what
  // a non-blocking open for writing gives there, whereas a blocking one would wait for a reader
  // and hang the job.
  const struct {
    const char* prn;
    int error;
  } unready[] = {{"no/such/folder/printer", ENOENT}, {"fifo", ENXIO}};
  for (const auto& u : unready) {
    writeFile("zq481.INI", "PRN=" + path(u.prn) + "\n");
    const BatchResult notReady = run({"print", path("a.dat"), "--common"});
    EXPECT_EQ(notReady.status, 1) << u.prn;
    EXPECT_EQ(notReady.err,
              std::string("zq481: printer: Device access error (") + std::strerror(u.error) + ")\n")
        << u.prn;
  }
}
