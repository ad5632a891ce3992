// Several radios at once, and the list of serial ports, against radio simulators on ptys.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "fixtures/system_tree.h"
#include "batch_fixture.h"
#include "radio_process/radio_process.h"
#include "screen/screen_session.h"

using namespace tessaly;

namespace {

class FleetTest : public BatchTest {
 protected:
  // The radios stop before the folder goes, since their images and logs are in it. The variable
  // belongs to the whole test process and would otherwise send later tests to a tree that no
  // longer exists.
  void TearDown() override {
    for (auto& r : radios) r->stop();
    unsetenv("ZQ481_SYSTEM_ROOT");
    BatchTest::TearDown();
  }

  static std::string numbered(const char* stem, std::size_t i, const char* ext) {
    return stem + std::to_string(i) + ext;
  }

  // Radio i answers as COM i+1 and holds memoryOf(i); extra[i] are its own options.
  void startRadios(std::size_t n, std::vector<std::vector<std::string>> extra = {}) {
    // Pads the list with empty entries, so a test without special options can leave it out.
    extra.resize(n);
    std::string ini;
    for (std::size_t i = 0; i < n; i++) {
      // The image has to be on disk before the simulator starts, because it is handed over by
      // path.
      writeFile(numbered("radio", i, ".bin"), memoryOf(i));
      std::vector<std::string> args = {"--image", path(numbered("radio", i, ".bin")), "--log",
                                       path(numbered("radio", i, ".log"))};
      args.insert(args.end(), extra[i].begin(), extra[i].end());
      radios.push_back(std::make_unique<TRadioProcess>(ZQ481_RADIO));
      ASSERT_TRUE(radios.back()->start(args));
      // The device path is asked for after the start, and the settings are written once all paths
      // are known. Radio 0 becomes COM1.
      ini += "COM" + std::to_string(i + 1) + "=" + device(i) + "\n";
    }
    writeFile("zq481.INI", ini);
    TKVEData defaults;
    // dataFileOf() uses this same folder, so a file read from a radio can be compared byte for
    // byte.
    defaults.directory = "/srv/radios";
    saveData("zq481.DEF", defaults);
  }

  std::string device(std::size_t i) const { return radios[i]->devicePath(); }
  std::string label(std::size_t i) const {
    return "COM" + std::to_string(i + 1) + " (" + device(i) + ")";
  }
  // Reads the simulator's image file anew on each call, so it shows what a write job has changed.
  std::string memory(std::size_t i) const { return readFile(numbered("radio", i, ".bin")); }

  // ports(2) gives --port COM1 --port COM2, matching the order in which startRadios() numbers the
  // radios.
  static std::vector<std::string> ports(std::size_t n) {
    std::vector<std::string> args;
    for (std::size_t i = 0; i < n; i++)
      args.insert(args.end(), {"--port", "COM" + std::to_string(i + 1)});
    return args;
  }
  static std::vector<std::string> concat(std::vector<std::string> a,
                                         const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  // The radio's own bytes below 0x30 differ from any built image's.
  static std::string memoryOf(std::size_t i) {
    std::string memory = imageOf(sample(int(i) + 1));
    // Marks the low bytes per radio: radio 1 holds 0xA1 to 0xD0 there. A write that replaced them,
    // or mixed up two radios, would show in the comparison.
    for (int a = 0; a < 0x30; a++) memory[std::size_t(a)] = char(0xA0 + a + int(i));
    return memory;
  }

  // What Read from Radio makes of memory, with the defaults' folder and the given port.
  static std::string dataFileOf(const std::string& memory, int comPort) {
    TKVEData data;
    data.directory = "/srv/radios";
    data.comPort = int16_t(comPort);
    RadioImage image;
    // Copies a full image, so memory must be at least that long; imageOf() returns exactly this
    // size.
    std::memcpy(image.bytes, memory.data(), sizeof image.bytes);
    EXPECT_EQ(parseImage(&image, &data.commonData, &data.systemData), ImageResult::ok);
    return data.toText();
  }

  // The frames a radio saw and its answers (the log's note lines), without the times.
  std::string frames(std::size_t i) const {
    static const std::size_t kKindAt = 10, kTextAt = 19;
    std::istringstream log(readFile(numbered("radio", i, ".log")));
    std::string out;
    for (std::string line; std::getline(log, line);)
      if (line.size() > kTextAt && line.compare(kKindAt, 4, "note") == 0 &&
          line.find("radio on") == std::string::npos)
        out += line.substr(kTextAt) + "\n";
    return out;
  }

  // Moves on by one character after each hit, so overlapping matches count too.
  static int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
  }

  std::vector<std::unique_ptr<TRadioProcess>> radios;
};

}  // namespace

// Each radio starts with different contents and must end with the same new configuration, apart
// from the bytes it keeps for itself.
TEST_F(FleetTest, WritesTwoAndFourRadiosAtOnce) {
  saveData("next.dat", sample(7));
  const std::string next = imageOf(sample(7));
  for (const std::size_t n : {std::size_t(2), std::size_t(4)}) {
    SCOPED_TRACE(n);
    // The second round uses the same file names, so the first round's simulators have to be gone
    // before those files are written again.
    for (auto& r : radios) r->stop();
    radios.clear();
    startRadios(n);
    // Two radios keep backups of their own; four are written straight away.
    std::vector<std::string> job = concat({"write", path("next.dat")}, ports(n));
    if (n == 2) job = concat(job, {"--backup", path("old-{port}.dat")});
    const BatchResult r = run(job);
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(countOf(r.out, "Completed writing in."), int(n)) << r.out;
    // The results table is the whole of standard output and starts with its heading; progress goes
    // to standard error.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')).find("PORT"), 0u) << r.out;
    for (std::size_t i = 0; i < n; i++) {
      SCOPED_TRACE(i);
      const std::string now = memory(i);
      // The cuts below depend on a full image, so a wrong size ends the test here.
      ASSERT_EQ(now.size(), 2048u);
      // The write leaves everything below 0x30 as the radio had it and takes the rest from the new
      // image.
      EXPECT_EQ(now.substr(0, 0x30), memoryOf(i).substr(0, 0x30));
      EXPECT_EQ(now.substr(0x30), next.substr(0x30));
      // Not a terminal: plain lines, each naming its port.
      EXPECT_NE(r.err.find(label(i) + ": Writing in data.\n"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(label(i) + ": Completed writing in.\n"), std::string::npos);
      EXPECT_NE(r.out.find(label(i)), std::string::npos);
      if (n == 2) {
        // {port} turns into the COM name, which counts from 1, so radio 0 is backed up in
        // old-COM1.dat. The backup must show the contents from before the write.
        EXPECT_EQ(readFile(numbered("old-COM", i + 1, ".dat")), dataFileOf(memoryOf(i), 0));
      }
    }
  }
}

// One bad radio makes the whole job end with 1, yet the other two must be written completely and
// keep their own rows in the table.
TEST_F(FleetTest, OneRadioWithAFaultFailsAloneAsItWouldAlone) {
  saveData("next.dat", sample(7));
  const std::string next = imageOf(sample(7));
  startRadios(3, {{}, {"--fault", "nak:0x0400:3"}, {}});
  const BatchResult r = run(concat({"write", path("next.dat")}, ports(3)));
  EXPECT_EQ(r.status, 1) << r.err;
  for (std::size_t i : {0, 2}) EXPECT_EQ(memory(i).substr(0x30), next.substr(0x30)) << i;
  EXPECT_NE(r.err.find("zq481: " + label(1) + ": Failed to write in. Try again.\n"),
            std::string::npos)
      << r.err;
  std::istringstream table(r.out);
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(table, line)) rows.push_back(line);
  // One heading and one row per radio, in the order the ports were given, so rows[2] belongs to
  // radio 1.
  ASSERT_EQ(rows.size(), 4u) << r.out;
  EXPECT_NE(rows[1].find("Completed writing in."), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find(label(1)), std::string::npos) << rows[2];
  EXPECT_NE(rows[2].find("Failed to write in. Try again."), std::string::npos) << rows[2];
  EXPECT_NE(rows[3].find("Completed writing in."), std::string::npos) << rows[3];

  // The same radio alone: the same frames, the same retries, the same message.
  const std::string inFleet = frames(1);
  radios[1]->stop();
  // The failed write may have changed part of the memory, so the image is put back to give both
  // runs the same start.
  writeFile("radio1.bin", memoryOf(1));
  ASSERT_TRUE(radios[1]->start(
      {"--image", path("radio1.bin"), "--log", path("radio1.log"), "--fault", "nak:0x0400:3"}));
  const BatchResult alone = run({"write", path("next.dat"), "--port", device(1)});
  EXPECT_EQ(alone.status, 1);
  // With a single port the messages carry no label, unlike those of the job above.
  EXPECT_EQ(alone.err, "Writing in data.\nzq481: Failed to write in. Try again.\n");
  // Equal logs show that sharing a job with other radios changes neither the order of the frames
  // nor the number of retries.
  EXPECT_EQ(frames(1), inFleet);
  EXPECT_EQ(countOf(inFleet, "write 0400: fault nak"), 3) << inFleet;
}

// Runs the job on a terminal screen, where progress is redrawn in place instead of being added
// line by line.
TEST_F(FleetTest, OnATerminalEachPortKeepsOneLine) {
  saveData("next.dat", sample(7));
  startRadios(3, {{}, {"--fault", "nak:0x0400:3"}, {}});
  screen::ScreenSession::Options o;
  o.args = concat({"write", path("next.dat")}, ports(3));
  o.cwd = folder;
  screen::ScreenSession s(program(), o);
  // The table's heading comes after the progress lines have settled, so once it is seen the rows
  // can be checked without a race.
  ASSERT_TRUE(s.waitFor("ELAPSED", 30000)) << s.screen();
  EXPECT_EQ(s.waitExit(10000), 1);
  // Each line was redrawn in place until its result stood there; the table follows.
  const char* results[] = {"Completed writing in.", "Failed to write in. Try again.",
                           "Completed writing in."};
  for (int i = 0; i < 3; i++) {
    // Radio i owns screen row i + 1, and its label starts in the first column.
    EXPECT_EQ(s.find(i + 1, label(std::size_t(i))), 1) << s.screen();
    EXPECT_GT(s.find(i + 1, results[i]), 0) << s.screen();
  }
  // The table starts on the row right after the three progress lines, so no extra line was printed
  // in between.
  EXPECT_EQ(s.find(4, "PORT"), 1) << s.screen();
  // The progress text must have been overwritten by the result, not left further up or beside it.
  EXPECT_EQ(s.screen().find("Writing in data."), std::string::npos) << s.screen();
}

// Each radio's backup name is printed whole above the live lines and stays there; a terminal
// that cannot move its cursor gets the plain lines of a pipe.
TEST_F(FleetTest, OnATerminalBackupNamesStayAndADumbTerminalGetsPlainLines) {
  startRadios(2);
  writeFile("zq481.INI", readFile("zq481.INI") + "BACKUP=" + path("backups") + "\n");
  for (const char* term : {"xterm", "dumb"}) {
    SCOPED_TRACE(term);
    screen::ScreenSession::Options o;
    o.args = concat({"read", path(std::string(term) + "-{port}.dat")}, ports(2));
    o.cwd = folder;
    o.env["TERM"] = term;
    o.cols = 200;
    o.rows = 30;
    screen::ScreenSession s(program(), o);
    ASSERT_TRUE(s.waitFor("ELAPSED", 30000)) << s.screen();
    EXPECT_EQ(s.waitExit(10000), 0);
    int backups = 0, results = 0;
    // The lines above the table.
    for (int r = 1; r <= o.rows && s.find(r, "PORT") != 1; r++) {
      const std::string row = s.row(r);
      for (std::size_t i = 0; i < 2; i++) {
        if (row.rfind(label(i) + ": Backup: " + path("backups/"), 0) == 0 &&
            row.find(".bin") != std::string::npos)
          backups++;
        // In place the result follows the padded name; as plain lines, "NAME: ".
        if (row.rfind(label(i) + (std::string(term) == "dumb" ? ": " : "  "), 0) == 0 &&
            row.find("Completed reading out.") != std::string::npos)
          results++;
      }
    }
    EXPECT_EQ(backups, 2) << s.screen();
    EXPECT_EQ(results, 2) << s.screen();
    if (std::string(term) == "dumb") {
      EXPECT_NE(s.screen().find(label(0) + ": Reading out data."), std::string::npos) << s.screen();
    }
  }
}

// On a terminal the lines of a radio's differences stand above the lines redrawn in place, as
// the backup names do, instead of being drawn over: verify's and a failed write --verify's.
TEST_F(FleetTest, OnATerminalEachRadiosDifferencesStayAboveTheLiveLines) {
  // Radio 1 stores the block of the cloning channel damaged; the verify then finds it so.
  saveData("a.dat", sample(1));
  startRadios(2, {{}, {"--fault", "corrupt:0x0030"}});
  const std::vector<std::string> jobs[] = {concat({"write", path("a.dat"), "--verify"}, ports(2)),
                                           concat({"verify", path("a.dat")}, ports(2))};
  for (const std::vector<std::string>& args : jobs) {
    SCOPED_TRACE(args[0]);
    screen::ScreenSession::Options o;
    o.args = args;
    o.cwd = folder;
    o.env["TERM"] = "xterm";
    o.cols = 200;
    o.rows = 30;
    screen::ScreenSession s(program(), o);
    ASSERT_TRUE(s.waitFor("ELAPSED", 30000)) << s.screen();
    EXPECT_EQ(s.waitExit(10000), 1);
    int differences = 0, table = 0;
    for (int r = 1; r <= o.rows && !table; r++) {
      if (s.find(r, "PORT") == 1) table = r;
      differences += s.row(r).rfind(label(1) + ": cloning channel  RX Frequency  ", 0) == 0;
    }
    EXPECT_GT(table, 0) << s.screen();
    EXPECT_EQ(differences, 1) << s.screen();
    // Above the table, each port's result on its own line, once.
    for (std::size_t i = 0; i < 2; i++) EXPECT_EQ(s.find(table - 2 + int(i), label(i)), 1);
  }
}

// verify with several ports reads the radios at once, as read does: each radio's differences
// named by its port, one result line each, and the worst outcome as the exit status.
TEST_F(FleetTest, VerifiesSeveralRadiosAtOnce) {
  saveData("a.dat", sample(1));  // what radio 0 holds; radio 1 holds another configuration
  startRadios(3, {{}, {}, {"--no-handshake"}});
  const struct {
    std::size_t radios;
    int status;
  } runs[] = {{2, 1}, {3, 2}};
  for (const auto& v : runs) {
    SCOPED_TRACE(v.radios);
    const BatchResult r = run(concat({"verify", path("a.dat")}, ports(v.radios)));
    EXPECT_EQ(r.status, v.status) << r.err;
    std::istringstream out(r.out);
    std::vector<std::string> differences, table;
    for (std::string line; std::getline(out, line);)
      (table.empty() && line.rfind("PORT", 0) != 0 ? differences : table).push_back(line);
    EXPECT_FALSE(differences.empty()) << r.out;
    for (const std::string& line : differences)
      EXPECT_EQ(line.rfind(label(1) + ": ", 0), 0u) << line;
    ASSERT_EQ(table.size(), v.radios + 1) << r.out;
    EXPECT_NE(table[1].find("the radio holds " + path("a.dat")), std::string::npos) << table[1];
    EXPECT_NE(table[2].find("the radio differs from " + path("a.dat")), std::string::npos)
        << table[2];
    if (v.radios == 3) {
      EXPECT_NE(table[3].find("There is problem with the communication port."), std::string::npos)
          << table[3];
    }
    for (std::size_t i = 0; i < v.radios; i++) EXPECT_EQ(table[i + 1].rfind(label(i), 0), 0u);
  }
}

// write --verify with several ports: a radio's differing fields carry its port's name, as
// verify's do, so that each line can be told to its radio; the table tells a verified radio.
// With --json they are in the failed radio's row instead, one port or several.
TEST_F(FleetTest, WriteVerifyNamesEachDifferenceByItsPort) {
  saveData("next.dat", sample(7));
  // Radios 1 to 3 store the cloning channel's block damaged, once each.
  const std::vector<std::string> damaged = {"--fault", "corrupt:0x0030"};
  startRadios(4, {{}, damaged, damaged, damaged});
  const struct {
    std::vector<std::size_t> radios;  // the last one differs
    bool json;
  } runs[] = {{{0, 1}, false}, {{0, 2}, true}, {{3}, true}};
  for (const auto& v : runs) {
    SCOPED_TRACE(v.radios.back());
    std::vector<std::string> args = {"write", path("next.dat"), "--verify"};
    for (std::size_t i : v.radios)
      args.insert(args.end(), {"--port", "COM" + std::to_string(i + 1)});
    if (v.json) args.push_back("--json");
    const BatchResult r = run(args);
    EXPECT_EQ(r.status, 1) << r.err;
    if (v.json) {
      EXPECT_EQ(r.err.find("cloning channel  RX Frequency"), std::string::npos) << r.err;
      // Not const: a missing key reads as null.
      nlohmann::json table = nlohmann::json::parse(r.out, nullptr, false);
      ASSERT_FALSE(table.is_discarded()) << r.out;
      ASSERT_EQ(table["ports"].size(), v.radios.size()) << table;
      for (std::size_t i = 0; i + 1 < v.radios.size(); i++) {
        EXPECT_EQ(table["ports"][i]["status"], 0) << table;
        EXPECT_EQ(table["ports"][i]["differences"], nlohmann::json::array()) << table;
      }
      nlohmann::json& failed = table["ports"].back();
      EXPECT_EQ(failed["port"], label(v.radios.back()));
      EXPECT_EQ(failed["status"], 1) << failed;
      ASSERT_FALSE(failed["differences"].empty()) << failed;
      for (const nlohmann::json& d : failed["differences"]) {
        EXPECT_EQ(d["where"], "cloning channel") << d;
        EXPECT_EQ(d["field"], "RX Frequency") << d;
        EXPECT_TRUE(d["file"].is_string() && d["radio"].is_string()) << d;
        EXPECT_NE(d["file"], d["radio"]) << d;
      }
      continue;
    }
    std::istringstream out(r.out);
    std::vector<std::string> differences, table;
    for (std::string line; std::getline(out, line);)
      (table.empty() && line.rfind("PORT", 0) != 0 ? differences : table).push_back(line);
    ASSERT_FALSE(differences.empty()) << r.out;
    for (const std::string& line : differences)
      EXPECT_EQ(line.rfind(label(1) + ": cloning channel  RX Frequency  ", 0), 0u) << line;
    ASSERT_EQ(table.size(), 3u) << r.out;
    EXPECT_NE(table[1].find("Verified: the radio holds what was written."), std::string::npos)
        << table[1];
    EXPECT_NE(table[2].find("Verify failed at block 0030"), std::string::npos) << table[2];
  }
}

TEST_F(FleetTest, ReadsEachRadioIntoAFileOfItsOwn) {
  startRadios(2);
  // For a port given as a device path, {port} becomes the last part of that path, so a radio on
  // /dev/pts/5 would be read into out-5.dat.
  const std::string tag = device(1).substr(device(1).rfind('/') + 1);
  const BatchResult r =
      run({"read", path("out-{port}.dat"), "--port", "COM1", "--port", device(1)});
  ASSERT_EQ(r.status, 0) << r.err;
  // A COMn read keeps its port in the file; a device path keeps the defaults' one.
  EXPECT_EQ(readFile("out-COM1.dat"), dataFileOf(memoryOf(0), 0));
  EXPECT_EQ(readFile("out-" + tag + ".dat"), dataFileOf(memoryOf(1), 0));
  EXPECT_EQ(countOf(r.out, "Completed reading out."), 2) << r.out;
}

// Found through PATH, the program's home is the folder of the name the shell found, a link
// included, as when it is typed with its path: COM1 is the one of the zq481.INI there.
TEST_F(FleetTest, AProgramFoundOnThePathReadsTheSettingsBesideIt) {
  startRadios(1);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", ("/nonexistent::" + folder + ":" + oldPath).c_str(), 1);
  const BatchResult r = runProgram("zq481", {"read", path("out.dat"), "--port", "COM1"});
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile("out.dat"), dataFileOf(memoryOf(0), 0));
}

// Installed (<prefix>/bin with <prefix>/share/zq481), the program reads the system's settings
// file, then the user's, whose keys win, and makes nothing in its own folder.
TEST_F(FleetTest, AnInstalledProgramReadsTheSystemThenTheUsersSettings) {
  startRadios(1);
  const std::string prefix = path("usr");
  std::filesystem::create_directories(prefix + "/bin");
  std::filesystem::create_directories(prefix + "/share/zq481");
  std::filesystem::create_directories(prefix + "/etc/zq481");
  std::ofstream(prefix + "/share/zq481/zq481.H16") << "help";
  ASSERT_EQ(symlink(ZQ481_PROGRAM, (prefix + "/bin/zq481").c_str()), 0);
  std::ofstream(prefix + "/etc/zq481/zq481.INI")
      << "# the workshop's cables\nCOM1=/dev/tessaly-none\nCOM2=" << device(0)
      << "\nCOM3=/dev/tessaly-workshop\n";
  const std::string user = std::string(std::getenv("XDG_CONFIG_HOME")) + "/zq481";
  std::filesystem::create_directories(user);
  std::ofstream(user + "/zq481.INI")
      << "COM1=" << device(0) << "  # my own cable\nCOM4=/dev/tessaly-mine\n";

  for (const char* port : {"COM1", "COM2"}) {
    const std::string out = path(std::string("out-") + port + ".dat");
    const BatchResult r = runProgram(prefix + "/bin/zq481", {"read", out, "--port", port});
    ASSERT_EQ(r.status, 0) << port << ": " << r.err;
    TKVEData got;
    ASSERT_EQ(got.read(out), 1) << port;
    EXPECT_EQ(got.directory, std::getenv("HOME")) << port;  // no defaults file yet
  }
  // A device that is not there: the fix names the file its COMn= is in.
  const BatchResult ports = runProgram(prefix + "/bin/zq481", {"ports"});
  ASSERT_EQ(ports.status, 0) << ports.err;
  EXPECT_NE(ports.out.find("correct COM3= in " + prefix + "/etc/zq481/zq481.INI\n"),
            std::string::npos)
      << ports.out;
  EXPECT_NE(ports.out.find("correct COM4= in " + user + "/zq481.INI\n"), std::string::npos)
      << ports.out;
  EXPECT_EQ(ports.out.find("/dev/tessaly-none"), std::string::npos) << ports.out;
  std::vector<std::string> inBin;
  for (const auto& e : std::filesystem::directory_iterator(prefix + "/bin"))
    inBin.push_back(e.path().filename());
  EXPECT_EQ(inBin, std::vector<std::string>{"zq481"});
  std::filesystem::remove_all(user);
}

// These mistakes are found from the arguments and settings alone, so they count as wrong usage,
// status 2, and no port is used. COM2 and the second radio's device path are the same port under
// two names, which shows that the comparison is made on what the names stand for.
TEST_F(FleetTest, PortsMayNotRepeatAndEachRadioNeedsItsOwnFile) {
  startRadios(2);
  saveData("next.dat", sample(1));
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"write", path("next.dat"), "--port", "COM1", "--port", "COM1"},
       "zq481: --port: " + label(0) + " is given twice\n"},
      {{"write", path("next.dat"), "--port", "COM2", "--port", device(1)},
       "zq481: --port: " + label(1) + " and " + device(1) + " are the same port\n"},
      {{"read", path("out.dat"), "--port", "COM1", "--port", "COM2"}, "put {port} in the name"},
      {{"write", path("next.dat"), "--port", "COM1", "--port", "COM2", "--backup", path("old.dat")},
       "zq481: --backup: with several ports"},
  };
  for (const auto& c : cases) {
    const BatchResult r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    // Searches for the message instead of comparing the whole text, because some entries give just
    // a part of it.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_FALSE(exists("out.dat"));
  EXPECT_FALSE(exists("old.dat"));
  // An empty log proves that not even a handshake was sent.
  EXPECT_EQ(frames(0), "");  // no radio was touched
  EXPECT_EQ(frames(1), "");
}

TEST_F(FleetTest, CtrlCStopsEveryRadioAndClosesEveryPort) {
  // Both radios ignore the first request for block 0, so the job is waiting when Ctrl-C comes
  // (for seconds, on the real clock).
  useRealClock();
  startRadios(2, {{"--fault", "silent:0x0000:2"}, {"--fault", "silent:0x0000:2"}});
  BatchProcess job;
  ASSERT_TRUE(job.start(program(), concat({"read", path("out-{port}.dat")}, ports(2))));
  ASSERT_TRUE(job.waitForError(label(0) + ": Reading out data.", 10000)) << job.err;
  ASSERT_TRUE(job.waitForError(label(1) + ": Reading out data.", 10000)) << job.err;
  job.signal(SIGINT);
  ASSERT_TRUE(job.finish(10000));
  EXPECT_EQ(job.status, 130);
  for (std::size_t i : {0, 1})
    EXPECT_NE(job.err.find("zq481: " + label(i) + ": Interrupted."), std::string::npos) << job.err;
  EXPECT_FALSE(exists("out-COM1.dat"));
  EXPECT_FALSE(exists("out-COM2.dat"));

  // Every port was given back: the next job opens them all.
  useQuickClock();
  const BatchResult again = run(concat({"read", path("out-{port}.dat")}, ports(2)));
  EXPECT_EQ(again.status, 0) << again.err;
}

// Builds a small device tree with one adapter for each state the list can report and compares the
// complete output, so order, wording and advice are all fixed here.
TEST_F(FleetTest, PortsListsTheCablesOfATestTree) {
  // Two adapters that really open (ptys behind their /dev nodes), one that another program
  // has locked, and one that brltty took.
  int masters[3];
  std::string pty[3];
  for (int i = 0; i < 3; i++) {
    masters[i] = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(masters[i], 0);
    ASSERT_EQ(grantpt(masters[i]), 0);
    ASSERT_EQ(unlockpt(masters[i]), 0);
    // ptsname may reuse its buffer on the next call, so the name is copied into a string at once.
    // The masters stay open until the end, because the other side cannot be opened without them.
    pty[i] = ptsname(masters[i]);
  }
  SystemTree t;
  t.usbAdapter(
      {"ttyUSB0", "1-1", "0403", "6001", "FTDI", "FT232R USB UART", "A50285BI", "ftdi_sio"},
      pty[0]);
  t.link("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "../../ttyUSB0");
  t.usbAdapter({"ttyUSB1", "1-2", "067b", "2303", "Prolific", "USB-Serial", "", "pl2303"}, pty[1]);
  t.usbAdapter({"ttyUSB2", "1-3", "1a86", "7523", "", "USB Serial", "", "ch341"}, pty[2]);
  // This adapter gets no pty behind its node, which is how the list comes to report that it cannot
  // be opened as a serial line.
  t.usbAdapter({"ttyACM0", "1-4", "2341", "0043", "Arduino", "Uno", "", "cdc_acm"});
  t.process(812, "brltty", {pty[2]});
  const int holder = ::open(pty[1].c_str(), O_RDWR | O_NOCTTY);
  // The lock lasts as long as holder stays open, so it is closed after the program has run.
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);

  writeFile("zq481.INI",
            "COM1=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\n"
            "COM3=/dev/ttyUSB7\n");
  // The child is started with this process's environment, which is how the tree reaches the
  // program.
  setenv("ZQ481_SYSTEM_ROOT", t.root().c_str(), 1);
  const BatchResult r = run({"ports"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // COM2 and COM4 take the default order: USB adapters by name (ttyACM0, ttyUSB0, ...).
  EXPECT_EQ(r.out,
            "/dev/ttyUSB0 (COM1, COM2): free\n"
            "  by-id:   /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\n"
            "  adapter: FTDI FT232R USB UART (0403:6001), driver ftdi_sio\n"
            "  serial:  A50285BI\n"
            "/dev/ttyUSB7 (COM3): not there\n"
            "  fix:     plug the adapter in, or correct COM3= in " +
                path("zq481.INI") +
                "\n"
                "/dev/ttyUSB2 (COM4): not openable: claimed by brltty, the braille display "
                "driver (brltty, pid 812)\n"
                "  adapter: USB Serial (1a86:7523), driver ch341\n"
                "  fix:     without a braille display: sudo apt remove brltty, then plug the "
                "adapter in again\n"
                "/dev/ttyACM0: not openable: Inappropriate ioctl for device\n"
                "  adapter: Arduino Uno (2341:0043), driver cdc_acm\n"
                "/dev/ttyUSB1: busy: held by another program\n"
                "  adapter: Prolific USB-Serial (067b:2303), driver pl2303\n"
                "  fix:     close that program first, or use another port\n");
  ::close(holder);
  for (int m : masters) ::close(m);
}

// A cable names itself: its strings and its stable name reach the listing with their control
// bytes escaped, so that no cable can retitle the window or clear the screen.
TEST_F(FleetTest, PortsShowsTheCablesOwnStringsWithControlBytesEscaped) {
  SystemTree t;
  t.usbAdapter({"ttyUSB0", "1-1", "0403", "6001",
                "\x1b]0;owned\x07"
                "Evil",
                "\x1b[2JCable",
                "A\x9b"
                "1",
                "ftdi_sio"});
  t.link("/dev/serial/by-id/usb-\x1b[31mred-if00-port0", "../../ttyUSB0");
  setenv("ZQ481_SYSTEM_ROOT", t.root().c_str(), 1);
  const BatchResult r = run({"ports"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  by-id:   /dev/serial/by-id/usb-\\x1b[31mred-if00-port0\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  adapter: \\x1b]0;owned\\x07Evil \\x1b[2JCable (0403:6001), driver "
                       "ftdi_sio\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  serial:  A\\x9b1\n"), std::string::npos) << r.out;
  for (char c : r.out)
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(static_cast<unsigned char>(c));
}

// Probing may find out whether a radio answers but must not start a transfer, so the logs and the
// memory are checked as well as the printed list.
TEST_F(FleetTest, PortsProbeFindsWhereARadioAnswers) {
  // An empty tree: only the settings' ports, so the machine's own lines are never probed.
  startRadios(2, {{}, {"--no-handshake"}});
  SystemTree t;
  setenv("ZQ481_SYSTEM_ROOT", t.root().c_str(), 1);
  const BatchResult r = run({"ports", "--probe"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, device(0) + " (COM1): free\n" + "  radio:   a radio in clone mode answers\n" +
                       device(1) + " (COM2): free\n" +
                       "  radio:   no answer to the handshake (no radio, radio not in clone "
                       "mode, or no cable)\n");
  // The handshake and nothing more.
  EXPECT_EQ(frames(0), "handshake: ACK\n");
  // A silent port is tried three times before it is reported as not answering.
  EXPECT_EQ(countOf(frames(1), "handshake: not answered"), 3) << frames(1);
  EXPECT_EQ(memory(0), memoryOf(0));

  // Without --probe nothing is sent.
  const BatchResult list = run({"ports"});
  // The plain list says which ports are free and has no radio lines.
  EXPECT_EQ(list.out, device(0) + " (COM1): free\n" + device(1) + " (COM2): free\n");
  // The log still holds the one handshake from the probe, so listing added nothing to it.
  EXPECT_EQ(frames(0), "handshake: ACK\n");
}

TEST_F(FleetTest, ResultTablesAndPortsAsJson) {
  saveData("next.dat", sample(7));
  startRadios(3, {{}, {"--fault", "nak:0x0400:3"}, {}});
  const BatchResult w = run(concat({"write", path("next.dat"), "--json"}, ports(3)));
  EXPECT_EQ(w.status, 1) << w.err;
  const nlohmann::json table = nlohmann::json::parse(w.out, nullptr, false);
  ASSERT_FALSE(table.is_discarded()) << w.out;
  ASSERT_EQ(table["ports"].size(), 3u) << table;
  for (std::size_t i = 0; i < 3; i++) {
    const nlohmann::json& row = table["ports"][i];
    EXPECT_EQ(row["port"], label(i));
    EXPECT_EQ(row["status"], i == 1 ? 1 : 0) << row;
    EXPECT_EQ(row["result"], i == 1 ? "Failed to write in. Try again." : "Completed writing in.");
    EXPECT_TRUE(row["seconds"].is_number()) << row;
  }

  // Verify's rows carry each radio's differences; one radio gives one row.
  saveData("other.dat", sample(8));
  const BatchResult v = run(concat({"verify", path("other.dat"), "--json"}, ports(2)));
  EXPECT_EQ(v.status, 1) << v.err;
  const nlohmann::json checked = nlohmann::json::parse(v.out, nullptr, false);
  ASSERT_FALSE(checked.is_discarded()) << v.out;
  ASSERT_EQ(checked["ports"].size(), 2u) << checked;
  for (const nlohmann::json& row : checked["ports"]) {
    EXPECT_EQ(row["status"], 1) << row;
    ASSERT_FALSE(row["differences"].empty()) << row;
    for (const char* key : {"where", "field", "file", "radio"})
      EXPECT_TRUE(row["differences"][0][key].is_string()) << key << ": " << row;
  }
  const BatchResult same = run({"verify", path("next.dat"), "--port", "COM3", "--json"});
  EXPECT_EQ(same.status, 0) << same.err;
  const nlohmann::json held = nlohmann::json::parse(same.out, nullptr, false);
  ASSERT_FALSE(held.is_discarded()) << same.out;
  ASSERT_EQ(held["ports"].size(), 1u) << held;
  EXPECT_EQ(held["ports"][0]["differences"], nlohmann::json::array());

  // One radio gives the same document, with one row.
  const BatchResult r = run({"read", path("out.dat"), "--port", "COM1", "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  const nlohmann::json one = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_FALSE(one.is_discarded()) << r.out;
  ASSERT_EQ(one["ports"].size(), 1u) << one;
  EXPECT_EQ(one["ports"][0]["result"], "Completed reading out.");
  EXPECT_TRUE(readFile("out.dat") == dataFileOf(memory(0), 0));

  // The ports of the settings in an empty tree: one with a radio that answers, one not there.
  SystemTree t;
  setenv("ZQ481_SYSTEM_ROOT", t.root().c_str(), 1);
  writeFile("zq481.INI", "COM1=" + device(0) + "\nCOM2=/dev/tessaly-none\n");
  const BatchResult p = run({"ports", "--probe", "--json"});
  EXPECT_EQ(p.status, 0) << p.err;
  const nlohmann::json list = nlohmann::json::parse(p.out, nullptr, false);
  ASSERT_FALSE(list.is_discarded()) << p.out;
  ASSERT_EQ(list["ports"].size(), 2u) << list;
  EXPECT_EQ(list["ports"][0], nlohmann::json({{"device", device(0)},
                                              {"com", {"COM1"}},
                                              {"state", "free"},
                                              {"state_text", "free"},
                                              {"by_id", nullptr},
                                              {"adapter", nullptr},
                                              {"serial", nullptr},
                                              {"fix", nullptr},
                                              {"radio", "answers"}}));
  EXPECT_EQ(list["ports"][1]["device"], "/dev/tessaly-none");
  EXPECT_EQ(list["ports"][1]["state"], "not there");
  EXPECT_EQ(list["ports"][1]["radio"], nullptr);
  EXPECT_NE(list["ports"][1]["fix"].get<std::string>().find("COM2="), std::string::npos);
}
