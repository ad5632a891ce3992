// The command line itself: the command table, the words of a usage error, help.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/batch_commands.h"

using namespace tessaly;

namespace {

struct Parsed {
  BatchRequest request;
  std::string out, err;
};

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
  };
  ASSERT_EQ(batchCommands().size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); i++) {
    const BatchCommand& command = batchCommands()[i];
    EXPECT_EQ(batchCommandNames()[i], command.name);
    EXPECT_NE(help.find("  " + std::string(command.name) + " "), std::string::npos) << command.name;
    EXPECT_NE(help.find(command.summary), std::string::npos) << command.name;
    const Parsed own = parse({command.name, "--help"});
    EXPECT_EQ(own.request.status, 0);
    EXPECT_EQ(own.out.rfind(std::string(command.summary) + "\nUsage: zq481 " + command.name, 0), 0u)
        << own.out;
    const Parsed line = parse(lines[i]);
    EXPECT_EQ(line.request.command, &command) << lines[i][0] << ": " << line.err;
  }
}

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
