// export, import and diff, run as the program.
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "batch_fixture.h"
#include "messages/messages.h"
#include "text/config_export.h"

using namespace tessaly;

namespace {

// Starts the program on small files in the test's folder and checks its exit status, its output
// streams and the files it leaves behind. The configurations come from formSample. Expected texts
// are either built with the library's own exportYaml, exportCsv and toText or spelled out where
// the wording itself is under test. Export and import are checked as inverses of each other, diff
// across mixed kinds of file, and the refusals for both their message and the files they must
// leave alone.
class TextJobsTest : public BatchTest {
 protected:
  // The fixture's sample with a First Tone Delay the form can show.
  static TKVEData formSample(int seed) {
    TKVEData data = sample(seed);
    data.commonData.firstToneDelay = 300;
    return data;
  }
};

}  // namespace

// Only a fragment of each help text is searched for, so the rest can be reworded freely. Help must
// come on standard output with status 0.
TEST_F(TextJobsTest, EachTextCommandExplainsItself) {
  const struct {
    const char* command;
    const char* words;
  } helps[] = {
      {"export", "--format yaml|csv"},
      {"import", "--base BASE.DAT"},
      {"diff", "2 trouble"},
      {"verify", "the Trunking bit"},
  };
  for (const auto& h : helps) {
    const BatchResult r = run({h.command, "--help"});
    EXPECT_EQ(r.status, 0) << h.command;
    EXPECT_NE(r.out.find(h.words), std::string::npos) << h.command << ":\n" << r.out;
  }
}

// Export never writes text where a data file is or would be taken for one.
TEST_F(TextJobsTest, ExportRefusesTheInputAndDataFileNames) {
  saveData("a.DAT", formSample(3));
  const std::string before = readFile("a.DAT");
  // The link gives the input a harmless text ending, so its refusal has to come from recognising
  // the file behind the name. "/./a.DAT" does the same with a second spelling of the path.
  ASSERT_EQ(::symlink(path("a.DAT").c_str(), path("a.yaml").c_str()), 0);
  const struct {
    std::string output;
    const char* why;
  } cases[] = {
      {path("a.DAT"), msg::kExportOverInput},      {folder + "/./a.DAT", msg::kExportOverInput},
      {path("a.yaml"), msg::kExportOverInput},     {path("other.DAT"), msg::kExportToDataName},
      {path("other.dat"), msg::kExportToDataName}, {path("other.Dat"), msg::kExportToDataName},
  };
  // The first row breaks both rules, being the input and ending in .DAT; the message about the
  // input is the one that must win.
  for (const auto& c : cases) {
    const BatchResult r = run({"export", path("a.DAT"), "-o", c.output});
    EXPECT_EQ(r.status, 2) << c.output;
    EXPECT_EQ(r.err, "zq481: -o: " + c.output + ": " + c.why + "\n") << c.output;
  }
  EXPECT_EQ(readFile("a.DAT"), before);
  EXPECT_FALSE(exists("other.DAT") || exists("other.dat") || exists("other.Dat"));
  // A name that only holds ".dat" is text like any other.
  EXPECT_EQ(run({"export", path("a.DAT"), "-o", path("a.dat.yaml")}).status, 0);
}

TEST_F(TextJobsTest, ExportThenImportGivesTheSameFile) {
  TKVEData data = formSample(3);
  data.directory = folder;  // what the defaults file (missing here) gives an import
  saveData("a.dat", data);

  // Without -o the text goes to standard output, and without --format it is YAML.
  const BatchResult toOut = run({"export", path("a.dat")});
  ASSERT_EQ(toOut.status, 0) << toOut.err;
  EXPECT_EQ(toOut.out, exportYaml(data));
  writeFile("a.yaml", toOut.out);
  const BatchResult back = run({"import", path("a.yaml"), "-o", path("b.dat")});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(readFile("b.dat"), readFile("a.dat"));

  // The channel table through a spreadsheet, into another configuration's Common Data.
  ASSERT_EQ(run({"export", path("a.dat"), "-o", path("a.csv")}).status, 0);
  EXPECT_EQ(readFile("a.csv"), exportCsv(data));
  // The ending .txt names no format, so the table here depends on --format alone, which must also
  // accept capitals.
  ASSERT_EQ(run({"export", path("a.dat"), "--format", "CSV", "-o", path("t.txt")}).status, 0);
  EXPECT_EQ(readFile("t.txt"), exportCsv(data));
  TKVEData other = formSample(8);
  saveData("other.dat", other);
  const BatchResult csv =
      run({"import", path("a.csv"), "-o", path("c.dat"), "--base", path("other.dat")});
  ASSERT_EQ(csv.status, 0) << csv.err;
  TKVEData expected = other;
  expected.systemData = data.systemData;
  // currentChannel sits in systemData beside the channels, yet the CSV import leaves it as the
  // base has it. Copying systemData whole would therefore expect the wrong value without this
  // line.
  expected.systemData.currentChannel = other.systemData.currentChannel;
  EXPECT_EQ(readFile("c.dat"), expected.toText());
}

TEST_F(TextJobsTest, ImportTellsEveryProblemAndWritesNothing) {
  writeFile("bad.yaml",
            "common:\n  key_beep: maybe\nchannels:\n  12:\n    rx_frequency: 145.0033\n");
  writeFile("old.dat", "keep me");
  const BatchResult r = run({"import", path("bad.yaml"), "-o", path("old.dat")});
  EXPECT_EQ(r.status, 1);
  // Comparing the whole of standard error proves that the first problem does not end the check and
  // that nothing else is printed.
  EXPECT_EQ(r.err, path("bad.yaml") + ":2: common key_beep: \"maybe\" is not true or false\n" +
                       path("bad.yaml") +
                       ":5: channel 12 rx_frequency: \"145.0033\" is not on the 5.00kHz grid\n");
  EXPECT_EQ(readFile("old.dat"), "keep me");

  writeFile("bad.csv", "channel,rf_if\r\n1,\"Upper\r\n");
  const BatchResult c = run({"import", path("bad.csv"), "-o", path("new.dat")});
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.err, path("bad.csv") + ":2: a quoted field is not closed\n");
  EXPECT_FALSE(exists("new.dat"));

  const BatchResult missing = run({"import", path("none.yaml"), "-o", path("new.dat")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Unable to open file."), std::string::npos);
  EXPECT_FALSE(exists("new.dat"));
}

TEST_F(TextJobsTest, DiffComparesAnyTwoKindsOfFile) {
  const TKVEData a = formSample(3);
  saveData("a.dat", a);
  TKVEData b = a;
  // One change in the common data and one in a channel let the CSV row show only the second. The
  // expected lines below rely on the sample having Normal and true here.
  b.commonData.dcsPolarity = 0;
  b.systemData.channel[5].busyLockout = 0;
  saveData("b.dat", b);
  writeFile("b.yaml", exportYaml(b));
  writeFile("b.csv", exportCsv(b));
  writeFile("b.bin", imageOf(b));
  writeFile("bad.yaml", "common: [\n");
  // The older kind of data file: another model line, no OTAK lines (10 and 21).
  std::string older, line;
  std::istringstream lines(a.toText());
  for (int n = 1; std::getline(lines, line); ++n) {
    if (n == 10 || n == 21) continue;
    // getline removes only the \n, so the replacement brings its own \r. The comparison matches
    // only when the line's first 11 characters are the whole of kModelVersion.
    older += (line.compare(0, 11, kModelVersion) == 0 ? "ZQ481V1.00\r" : line) + "\n";
  }
  writeFile("older.dat", older);

  const std::string polarity = "common  DCS Polarity  Normal -> Invert\n";
  const std::string lockout = "channel 05  Busy Lockout  true -> false\n";
  // Status 0 means no differences, 1 differences and 2 a file that could not be used. The older
  // file must give 0: its missing lines are not differences.
  const struct {
    std::string a, b;
    int status;
    std::string out;
  } pairs[] = {
      {"a.dat", "a.dat", 0, ""},
      {"older.dat", "a.dat", 0, ""},
      {"a.dat", "b.dat", 1, polarity + lockout},
      {"a.dat", "b.yaml", 1, polarity + lockout},
      {"a.dat", "b.csv", 1, lockout},  // channels only
      {"a.dat", "b.bin", 1, polarity + lockout},
      {"b.bin", "b.yaml", 0, ""},
      {"a.dat", "bad.yaml", 2, ""},
      {"none.dat", "a.dat", 2, ""},
  };
  for (const auto& p : pairs) {
    const BatchResult r = run({"diff", path(p.a), path(p.b)});
    EXPECT_EQ(r.status, p.status) << p.a << " " << p.b << ": " << r.err;
    EXPECT_EQ(r.out, p.out) << p.a << " " << p.b;
    // Standard error must be empty for 0 and 1 and must say something for 2.
    EXPECT_EQ(r.err.empty(), p.status != 2) << p.a << " " << p.b << ": " << r.err;
  }
}

TEST_F(TextJobsTest, AFileThatFailsSaysWhyAndNeverShowsItsBytes) {
  const TKVEData a = formSample(3);
  saveData("a.dat", a);
  const std::string image = imageOf(a);
  // One byte either side of the 2048 an image has: the short file is reported with its size, 2047,
  // the long one only as longer.
  writeFile("short.bin", image.substr(0, image.size() - 1));
  writeFile("long.bin", image + "x");
  writeFile("locked.yaml", "");
  // Mode 0444 has no write bit at all, so the file counts as protected even when root runs the
  // test.
  ASSERT_EQ(::chmod(path("locked.yaml").c_str(), 0444), 0);
  // The parser's own message quotes the offending character, so the raw byte 0xE9 would reach the
  // terminal unless it is written out as \xE9. The next file does the same with control characters
  // in a key.
  writeFile("escape.yaml", "common:\n  key_beep: \"\\\xE9\"\n");
  writeFile("key.yaml", "common:\n  \"\x1B[2J\x7F\": true\n");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"check", path("missing.DAT")},
       path("missing.DAT") + ": Unable to open file. (No such file or directory)"},
      {{"check", folder}, folder + ": Unable to open file. (is a directory)"},
      {{"check", path("\x1b]0;title\x07.DAT")},
       path("\\x1b]0;title\\x07.DAT") + ": Unable to open file. (No such file or directory)"},
      {{"export", path("a.dat"), "-o", path("locked.yaml")},
       path("locked.yaml") + ": Unable to open file. (is write-protected)"},
      {{"export", path("a.dat"), "-o", path("none/a.yaml")},
       path("none/a.yaml") + ": Unable to open file. (No such file or directory)"},
      {{"import", folder, "-o", path("b.dat")}, folder + ": Unable to open file. (is a directory)"},
      {{"import", path("a.dat"), "-o", path("b.dat")},
       path("a.dat") + ": is a data file; import reads a YAML or CSV text"},
      {{"diff", path("a.dat"), path("short.bin")},
       path("short.bin") +
           ": not a radio memory image: an image is 2048 bytes, this file is 2047 bytes"},
      {{"parse", path("long.bin"), "-o", path("b.dat")},
       path("long.bin") +
           ": not a radio memory image: an image is 2048 bytes, this file is longer"},
      {{"import", path("escape.yaml"), "-o", path("b.dat")},
       path("escape.yaml") + ":2: is not readable YAML: unknown escape character: \\xE9"},
      {{"diff", path("key.yaml"), path("a.dat")},
       path("key.yaml") + ":2: common: unknown key \"\\x1B[2J\\x7F\""},
  };
  for (const auto& c : cases) {
    // Just a non-zero status is asked for, since the commands differ: a bad file gives 1 from
    // import but 2 from diff.
    const BatchResult r = run(c.args);
    EXPECT_NE(r.status, 0) << c.args[0];
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args[0] << ": " << r.err;
    // Besides the newline, only 0x20 to 0x7E may appear. 0xE9 fails whether char is signed, where
    // it is negative, or unsigned, where it is above the range.
    for (char ch : r.err)
      EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F))
          << c.args[0] << ": byte " << int(static_cast<unsigned char>(ch)) << " in " << r.err;
    EXPECT_FALSE(exists("b.dat"));
  }
}
