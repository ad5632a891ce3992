// The jobs on files: check, image, parse, print, and the command line's own rules.
#include <sstream>

#include "cli/batch.h"
#include "batch_fixture.h"
#include "report/print_report.h"

using namespace tessaly;

namespace {

bool isBatch(std::vector<std::string> args) {
  args.insert(args.begin(), "zq481");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  return isBatchInvocation(int(args.size()), argv.data());
}

std::string report(const TKVEData& data, bool common, bool system, int first, int last) {
  std::ostringstream out;
  printReport(out, data, common, system, first, last);
  return out.str();
}

}  // namespace

TEST(BatchInvocation, OnlyCommandsAndHelpLeaveTheScreen) {
  for (const char* command : {"write", "read", "print", "image", "parse", "check", "export",
                              "import", "diff", "verify", "--help", "-h", "--version"})
    EXPECT_TRUE(isBatch({command, "x"})) << command;
  EXPECT_FALSE(isBatch({}));
  for (const char* other : {"--no-terminal-data-request", "frob", "Write", "x.dat", "-o"})
    EXPECT_FALSE(isBatch({other})) << other;
}

TEST_F(BatchTest, HelpVersionAndUsageErrors) {
  const BatchResult version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "ZQ481V/U Tessaly Version 1.00\n");
  const BatchResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("write"), std::string::npos);

  saveData("a.dat", sample(1));
  const std::vector<std::vector<std::string>> misuses = {
      {"write"},
      {"write", path("a.dat"), "--bogus"},
      {"read", path("b.dat"), "--port", "COM5"},
      {"read", path("b.dat"), "--port", "ttyUSB0"},
      {"print", path("a.dat"), "--channels", "100"},
      {"print", path("a.dat"), "--channels", "3-x"},
      {"image", path("a.dat")},
      {"check", path("a.dat"), path("a.dat")},
      {"export", path("a.dat"), "--format", "xml"},
      {"import", path("a.yaml")},
      {"diff", path("a.dat")},
      {"verify", path("a.dat"), "--port", "COM9"},
  };
  for (const auto& args : misuses) {
    const BatchResult r = run(args);
    EXPECT_EQ(r.status, 2) << args[0] << " " << r.err;
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_FALSE(exists("b.dat"));
}

TEST_F(BatchTest, CheckReportsTheReadInWords) {
  saveData("good.dat", sample(1));
  const BatchResult good = run({"check", path("good.dat")});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_NE(good.out.find("reads cleanly"), std::string::npos) << good.out;
  EXPECT_NE(good.out.find("channels set up: 0, 5-6 (3 of 100)"), std::string::npos) << good.out;

  TKVEData empty;
  saveData("empty.dat", empty);
  const BatchResult none = run({"check", path("empty.dat")});
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.out.find("channels set up: none (0 of 100)"), std::string::npos) << none.out;
  EXPECT_NE(none.out.find("Cloning RX Frequency is no set up."), std::string::npos) << none.out;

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
    if (c.present) writeFile(c.name, c.bytes);
    const BatchResult r = run({"check", path(c.name)});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(r.out.find("reads cleanly"), std::string::npos) << c.name;
  }
}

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
  writeFile("odd.bin", readFile("a.bin").substr(1));
  EXPECT_EQ(run({"parse", path("odd.bin"), "-o", path("c.dat")}).status, 1);
  EXPECT_FALSE(exists("c.dat"));
}

TEST_F(BatchTest, PrintGoesToAFileStandardOutputOrThePrinter) {
  const TKVEData data = sample(3);
  saveData("a.dat", data);
  // The report names the file as it was given.
  TKVEData named = data;
  named.fileName = path("a.dat");

  const BatchResult whole = run({"print", path("a.dat"), "-o", "-"});
  EXPECT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(whole.out, report(named, true, true, 0, 99));

  ASSERT_EQ(run({"print", path("a.dat"), "--channels", "6-5", "-o", path("r.txt")}).status, 0);
  EXPECT_EQ(readFile("r.txt"), report(named, false, true, 5, 6));

  writeFile("zq481.INI", "PRN=" + path("printer.out") + "\n");
  ASSERT_EQ(run({"print", path("a.dat"), "--common"}).status, 0);
  ASSERT_EQ(run({"print", path("a.dat"), "--common", "--channels", "7"}).status, 0);
  EXPECT_EQ(readFile("printer.out"),
            report(named, true, false, 0, 0) + report(named, true, true, 7, 7));

  writeFile("zq481.INI", "PRN=" + path("no/such/folder/printer") + "\n");
  const BatchResult notReady = run({"print", path("a.dat"), "--common"});
  EXPECT_EQ(notReady.status, 1);
  EXPECT_NE(notReady.err.find("Device access error"), std::string::npos) << notReady.err;
}
