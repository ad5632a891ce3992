// write --roster: radio after radio against simulators swapped on one cable, and one round on
// several ports; every radio holds the base with its own row, and the record says so.
#include <signal.h>

#include <cstring>
#include <memory>

#include <nlohmann/json.hpp>

#include "batch_fixture.h"
#include "radio_process/radio_process.h"
#include "screen/screen_session.h"

using namespace tessaly;

namespace {

// Truck 2 leaves two cells empty, so its record lines list the paging ID alone. The lines end in
// CRLF here; the failed-verify test uses a roster with bare LF.
const char kRoster[] =
    "unit,paging_id_code,answerback_code,dtmf_memory.0\r\n"
    "Truck 1,101,001,*101#\r\n"
    "Truck 2,102,,\r\n"
    "Truck 3,103,003,*103#\r\n";

// Each test starts with the base file and the roster in its folder and plugs in the simulators it
// needs. What a radio received is judged from its image file, which expected() rebuilds from the
// same base.
class ProductionTest : public BatchTest {
 protected:
  void SetUp() override {
    BatchTest::SetUp();
    // The base is kept as an object for expected() and saved as the file that the command is
    // given, so both start from the same data.
    base = sample(5);
    saveData("base.dat", base);
    writeFile("units.csv", kRoster);
    TKVEData defaults;
    saveData("zq481.DEF", defaults);
  }
  void TearDown() override {
    // The simulators still running are stopped before the base class tears down. Those taken out
    // by unplug() have left the list already.
    for (auto& r : radios) r->stop();
    BatchTest::TearDown();
  }

  // A radio on the cable: the simulator behind the link "cable" (one cable) or on COMn.
  void plugIn(const std::string& name, std::vector<std::string> extra = {}) {
    // One fill byte throughout, so any byte the write did not touch can be recognised afterwards;
    // expected() and the bad-roster test rely on it.
    writeFile(name + ".bin", std::string(2048, char(0x5A)));
    std::vector<std::string> args = {"--image", path(name + ".bin"), "--log", path(name + ".log")};
    args.insert(args.end(), extra.begin(), extra.end());
    // Added to the list before it starts, so TearDown also reaches a simulator whose start failed.
    radios.push_back(std::make_unique<TRadioProcess>(ZQ481_RADIO));
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(radios.back()->start(args));
  }
  void unplug() {
    // Takes out the radio plugged in last, so with several in place the order of the plugIn()
    // calls decides which one goes. At least one must be plugged in.
    radios.back()->stop();
    radios.pop_back();
  }

  // The base with the unit's row, as the radio should hold it from 030h on; below that the
  // radio keeps its own bytes.
  std::string expected(const char* paging, const char* answerback, const char* dtmf0) const {
    TKVEData data = base;
    std::strcpy(data.commonData.pagingIdCode, paging);
    std::strcpy(data.commonData.answerbackCode, answerback);
    std::strcpy(data.commonData.dtmfMemory[0], dtmf0);
    // The first 0x30 (48) bytes are the fill from plugIn(), and the rest is the image of the
    // changed data from the same offset. The tests compare the whole image file, so its length
    // counts as well.
    return std::string(0x30, char(0x5A)) + imageOf(data).substr(0x30);
  }

  // The record's lines without their time.
  std::string recordWithoutTimes() const {
    std::string text = readFile("record.csv"), out;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end - at + 1);
      at = end + 1;
      // A line that starts with "20" begins with its time and is cut at the first comma, which
      // stays: "2026-...,Truck 1,COM1" becomes ",Truck 1,COM1". The header starts with "time" and
      // is kept whole.
      out += line.compare(0, 2, "20") == 0 ? line.substr(line.find(',')) : line;
    }
    return out;
  }

  TKVEData base;
  // In the order they were plugged in: back() is the latest, and where ports are numbered in a
  // loop, element 0 is COM1.
  std::vector<std::unique_ptr<TRadioProcess>> radios;
};

TEST_F(ProductionTest, RadioAfterRadioOnOneCableResumesWhereItStopped) {
  // One cable: each radio's simulator takes the same path when it is plugged in.
  const std::string cable = path("cable");
  // COM1 names the link and not a device, so the setting stays valid while the simulators behind
  // the link are swapped.
  writeFile("zq481.INI", "COM1=" + cable + "\n");
  plugIn("truck1", {"--link", cable});
  BatchProcess job;
  // The input is a pipe held open, so the job waits at its questions until send() answers them.
  job.pipeInput = true;
  ASSERT_TRUE(job.start(program(), {"write", path("base.dat"), "--roster", path("units.csv"),
                                    "--record", path("record.csv"), "--port", "COM1"}));
  // Truck 1 is written without a question. Its simulator may be unplugged only once this prompt
  // shows, since by then the job is done with it.
  ASSERT_TRUE(
      job.waitForError("Truck 2 next (paging_id_code 102): put the radio in clone mode "
                       "and press Enter; q and Enter to stop\n",
                       30000))
      << job.err;
  unplug();
  // The second radio refuses a block three times: it fails, and is offered again.
  plugIn("truck2", {"--link", cable, "--fault", "nak:0x0400:3"});
  ASSERT_TRUE(job.send("\n"));
  ASSERT_TRUE(job.waitForError("Enter to try Truck 2 again, s to skip, q to stop\n", 30000))
      << job.err;
  EXPECT_NE(job.err.find("zq481: Failed to write in. Try again.\n"), std::string::npos);
  // The radio stays plugged in. Its three refusals were used up by the first try, so this one goes
  // through.
  ASSERT_TRUE(job.send("\n"));
  ASSERT_TRUE(
      job.waitForError("Truck 3 next (paging_id_code 103, answerback_code 003, "
                       "dtmf_memory.0 *103#): put",
                       30000))
      << job.err;
  // Stopped at the prompt: what was done stays done.
  job.signal(SIGTERM);
  ASSERT_TRUE(job.finish(10000));
  // 128 + 15, the usual status for an end by SIGTERM.
  EXPECT_EQ(job.status, 143) << job.err;
  EXPECT_EQ(job.out, "2 of 3 units written\nleft: Truck 3\n");
  EXPECT_EQ(readFile("truck1.bin"), expected("101", "001", "*101#"));
  // The failed first try leaves no trace in the image: the second wrote it whole.
  EXPECT_EQ(readFile("truck2.bin"), expected("102", "", ""));

  // The same roster and record: the run starts at Truck 3 and ends with the roster.
  unplug();
  plugIn("truck3", {"--link", cable});
  // No answers are given and none are needed: Truck 3 is the only unit left, and the first unit of
  // a run is written without a question.
  const BatchResult resumed = run({"write", path("base.dat"), "--roster", path("units.csv"),
                                   "--record", path("record.csv"), "--port", "COM1"});
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  // The count takes in the two units that the record already holds as written.
  EXPECT_EQ(resumed.out, "3 of 3 units written\n");
  EXPECT_EQ(readFile("truck3.bin"), expected("103", "003", "*103#"));
  const std::string port = ",COM1 (" + cable + "),";
  // Four lines for three units: a failed try keeps its own line beside the later success, and the
  // resumed run adds to the same file. The last field is empty because no --backup was given.
  EXPECT_EQ(recordWithoutTimes(),
            "time,unit,port,result,values,backup\r\n"
            ",Truck 1" +
                port +
                "written,paging_id_code=101; answerback_code=001; "
                "dtmf_memory.0=*101#,\r\n"
                ",Truck 2" +
                port +
                "failed: Failed to write in. Try again.,paging_id_code=102,\r\n"
                ",Truck 2" +
                port +
                "written,paging_id_code=102,\r\n"
                ",Truck 3" +
                port +
                "written,paging_id_code=103; answerback_code=003; "
                "dtmf_memory.0=*103#,\r\n");
}

TEST_F(ProductionTest, RepeatWritesTheSameFileUntilTheInputEnds) {
  const std::string cable = path("cable");
  writeFile("zq481.INI", "COM1=" + cable + "\n");
  plugIn("first", {"--link", cable});
  BatchProcess job;
  job.pipeInput = true;
  ASSERT_TRUE(job.start(program(), {"write", path("base.dat"), "--repeat", "--record",
                                    path("record.csv"), "--port", "COM1"}));
  // As with a roster, the first radio is written at once and the first question is about the
  // second.
  ASSERT_TRUE(job.waitForError("radio 2 next: put the radio in clone mode", 30000)) << job.err;
  unplug();
  plugIn("second", {"--link", cable});
  ASSERT_TRUE(job.send("\n"));
  // The second radio has been written by the time this question shows; no third one is plugged in
  // for it.
  ASSERT_TRUE(job.waitForError("radio 3 next", 30000)) << job.err;
  ASSERT_TRUE(job.finish(10000));  // the end of the input stops it
  EXPECT_EQ(job.status, 0) << job.err;
  // Without a roster there is no fixed number of units, so the total is the number written.
  EXPECT_EQ(job.out, "2 of 2 units written\n");
  // With no roster row to change them, the radios hold the base's own values, which are 000 and
  // two empty texts.
  const std::string image = expected("000", "", "");
  EXPECT_EQ(readFile("first.bin"), image);
  EXPECT_EQ(readFile("second.bin"), image);

  // A new run numbers on from the record.
  unplug();
  plugIn("third", {"--link", cable});
  // Radio 3 is written without a question; the next question then meets the end of the input,
  // which ends the run with status 0.
  const BatchResult again = run(
      {"write", path("base.dat"), "--repeat", "--record", path("record.csv"), "--port", "COM1"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "3 of 3 units written\n");
  const std::string port = ",COM1 (" + cable + "),";
  // One header for both runs. The values field is empty, as no row changed anything.
  EXPECT_EQ(recordWithoutTimes(),
            "time,unit,port,result,values,backup\r\n"
            ",radio 1" +
                port +
                "written,,\r\n"
                ",radio 2" +
                port +
                "written,,\r\n"
                ",radio 3" +
                port + "written,,\r\n");
}

TEST_F(ProductionTest, ARoundOnSeveralPortsIsVerifiedRadioByRadio) {
  std::string ini;
  for (int i = 1; i <= 3; i++) {
    // No --link here: each simulator has a device path of its own, and the INI gives it to the
    // matching port.
    plugIn("port" + std::to_string(i));
    ini += "COM" + std::to_string(i) + "=" + radios.back()->devicePath() + "\n";
  }
  writeFile("zq481.INI", ini);
  // Three units on three ports make a single round, so the run ends without asking anything.
  const BatchResult r = run({"write", path("base.dat"), "--roster", path("units.csv"), "--record",
                             path("record.csv"), "--verify", "--port", "COM1", "--port", "COM2",
                             "--port", "COM3", "--backup", path("old-{unit}.dat"), "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The summary as the one document on standard output: no table of the round beside it.
  const auto doc = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_FALSE(doc.is_discarded()) << r.out;
  EXPECT_EQ(doc["units"], 3);
  EXPECT_EQ(doc["succeeded"], 3);
  EXPECT_EQ(doc["verify"], true);
  ASSERT_EQ(doc["radios"].size(), 3u);
  for (const auto& radio : doc["radios"]) {
    // The name is "Truck " and a digit, so substr(6) gives the digit. For "Truck 2" that leads to
    // COM2, to radios[1] and to the paging ID 102.
    const std::string unit = radio["unit"];
    EXPECT_EQ(radio["result"], "verified") << unit;
    EXPECT_EQ(radio["port"], "COM" + unit.substr(6) + " (" +
                                 radios[std::size_t(std::stoi(unit.substr(6)) - 1)]->devicePath() +
                                 ")");
    // {unit} becomes the unit's name, with its space turned into an underscore.
    EXPECT_EQ(radio["backup"], path("old-Truck_" + unit.substr(6) + ".dat"));
    // Only the start is compared, because Truck 2 has no further values while the other two have.
    EXPECT_EQ(radio["values"].get<std::string>().rfind("paging_id_code=10" + unit.substr(6), 0),
              0u);
  }
  EXPECT_TRUE(doc["failed"].empty());
  EXPECT_TRUE(doc["left"].empty());
  EXPECT_EQ(doc["stopped"], false);
  EXPECT_EQ(readFile("port1.bin"), expected("101", "001", "*101#"));
  EXPECT_EQ(readFile("port2.bin"), expected("102", "", ""));
  EXPECT_EQ(readFile("port3.bin"), expected("103", "003", "*103#"));
  for (const char* unit : {"Truck_1", "Truck_2", "Truck_3"})
    EXPECT_TRUE(exists(std::string("old-") + unit + ".dat")) << unit;
  const std::string record = recordWithoutTimes();
  for (int i = 1; i <= 3; i++) {
    const std::string n = std::to_string(i);
    EXPECT_NE(
        record.find(",Truck " + n + ",COM" + n + " (" + radios[std::size_t(i - 1)]->devicePath() +
                    "),verified,paging_id_code=10" + n),
        std::string::npos)
        << record;
    // The backup is the last field of a line, so its name stands right before the line end.
    EXPECT_NE(record.find("old-Truck_" + n + ".dat\r\n"), std::string::npos) << record;
  }
}

TEST_F(ProductionTest, OnTwoPortsAFailedRadioIsTriedAgainOnItsPortBesideTheNextUnit) {
  const std::string cable1 = path("cable1"), cable2 = path("cable2");
  writeFile("zq481.INI", "COM1=" + cable1 + "\nCOM2=" + cable2 + "\n");
  // Truck 2's simulator is plugged in first, so that unplug() further down takes out Truck 1's and
  // leaves this one in place for its second try.
  plugIn("truck2", {"--link", cable2, "--fault", "nak:0x0400:3"});
  plugIn("truck1", {"--link", cable1});
  BatchProcess job;
  job.pipeInput = true;
  ASSERT_TRUE(
      job.start(program(), {"write", path("base.dat"), "--roster", path("units.csv"), "--record",
                            path("record.csv"), "--port", "COM1", "--port", "COM2"}));
  // After the round, the failed radio is asked about first, and its question names the port
  // because there are two.
  ASSERT_TRUE(job.waitForError(
      "Truck 2 on COM2 (" + cable2 + "): Enter to try Truck 2 again, s to skip, q to stop\n",
      30000))
      << job.err;
  // This Enter only accepts the second try. Nothing is written yet, since COM1 still waits for its
  // next radio.
  ASSERT_TRUE(job.send("\n"));
  ASSERT_TRUE(
      job.waitForError("Truck 3 next on COM1 (" + cable1 +
                           ") (paging_id_code 103, answerback_code 003, dtmf_memory.0 *103#): "
                           "put the radio in clone mode",
                       30000))
      << job.err;
  unplug();
  plugIn("truck3", {"--link", cable1});
  // Now the round starts, with Truck 3 on COM1 and Truck 2 again on COM2.
  ASSERT_TRUE(job.send("\n"));
  ASSERT_TRUE(job.finish(30000));
  EXPECT_EQ(job.status, 0) << job.err;
  // With several ports, other output can stand before the summary, so only the text from the last
  // "3 of" is compared.
  EXPECT_EQ(job.out.substr(job.out.rfind("3 of")), "3 of 3 units written\n") << job.out;
  EXPECT_EQ(readFile("truck1.bin"), expected("101", "001", "*101#"));
  EXPECT_EQ(readFile("truck2.bin"), expected("102", "", ""));
  EXPECT_EQ(readFile("truck3.bin"), expected("103", "003", "*103#"));
  const std::string record = recordWithoutTimes();
  // Both tries of Truck 2 are in the record under the same port, the failed one with its reason.
  EXPECT_NE(record.find(",Truck 2,COM2 (" + cable2 + "),failed: Failed to write in. Try again.,"),
            std::string::npos)
      << record;
  EXPECT_NE(record.find(",Truck 2,COM2 (" + cable2 + "),written,"), std::string::npos) << record;
  EXPECT_NE(record.find(",Truck 3,COM1 (" + cable1 + "),written,"), std::string::npos) << record;
}

// On a terminal the question waits on its line for the operator's Enter.
TEST_F(ProductionTest, OnATerminalTheOperatorAnswersOnTheQuestionsLine) {
  const std::string cable = path("cable");
  writeFile("zq481.INI", "COM1=" + cable + "\n");
  plugIn("truck1", {"--link", cable});
  screen::ScreenSession::Options o;
  // No --port is given; the run finds the one port set in the INI.
  o.args = {"write",           path("base.dat"), "--roster",
            path("units.csv"), "--record",       path("record.csv")};
  o.cwd = folder;
  screen::ScreenSession s(program(), o);
  ASSERT_TRUE(s.waitFor("Truck 2 next (paging_id_code 102)", 30000)) << s.screen();
  unplug();
  plugIn("truck2", {"--link", cable});
  // A terminal sends a carriage return for the Enter key, where the piped tests send a newline.
  s.send("\r");
  ASSERT_TRUE(s.waitFor("Truck 3 next (paging_id_code 103", 30000)) << s.screen();
  s.send("q\r");
  // Stopping with units left is no failure, so the status is 0 although Truck 3 was not written.
  EXPECT_EQ(s.waitExit(10000), 0) << s.screen();
  EXPECT_TRUE(s.waitFor("2 of 3 units written")) << s.screen();
  EXPECT_TRUE(s.waitFor("left: Truck 3")) << s.screen();
  EXPECT_EQ(readFile("truck2.bin"), expected("102", "", ""));
}

// A radio that fails its verify: the record and the summary keep the reason, the JSON document
// stays alone on standard output and the differing fields go to standard error.
TEST_F(ProductionTest, AFailedVerifyIsRecordedWithItsReason) {
  // The fault sits in the block at 0030h, the first one that a write changes, so the message below
  // can be checked with its block number.
  plugIn("radio", {"--fault", "corrupt:0x0030"});
  writeFile("zq481.INI", "COM1=" + radios.back()->devicePath() + "\n");
  writeFile("units.csv", "unit,paging_id_code\nTruck 1,101\nTruck 2,102\n");
  // There is no answer to the question after the failure. The end of the input stops the run,
  // which leaves Truck 1 failed and Truck 2 untouched.
  const BatchResult r = run({"write", path("base.dat"), "--roster", path("units.csv"), "--record",
                             path("record.csv"), "--verify", "--json"});
  EXPECT_EQ(r.status, 1) << r.err;
  const auto doc = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_FALSE(doc.is_discarded()) << r.out;
  ASSERT_EQ(doc["failed"].size(), 1u) << r.out;
  EXPECT_EQ(doc["failed"][0]["unit"], "Truck 1");
  // Kept whole, because the record must hold the same message word for word.
  const std::string why = doc["failed"][0]["message"];
  EXPECT_EQ(why.rfind("Verify failed at block 0030 (1 block differs)", 0), 0u) << why;
  EXPECT_EQ(doc["left"], nlohmann::json::array({"Truck 2"}));
  EXPECT_EQ(doc["stopped"], true);
  EXPECT_NE(r.err.find("\ncloning channel  RX Frequency  "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Enter to try Truck 1 again, s to skip, q to stop\n"), std::string::npos);
  EXPECT_NE(recordWithoutTimes().find(",Truck 1,COM1 (" + radios.back()->devicePath() +
                                      "),failed: " + why + ",paging_id_code=101,"),
            std::string::npos)
      << recordWithoutTimes();
}

TEST_F(ProductionTest, ABadRosterTouchesNoRadio) {
  // The errors are written with the bare name units.csv; the loop below puts the full path in its
  // place.
  struct Case {
    const char* what;
    std::string roster;
    std::string err;
  };
  const Case cases[] = {
      {"a repeated paging ID", "unit,paging_id_code\nTruck 1,101\nTruck 2,102\nTruck 3,101\n",
       "units.csv:4: paging_id_code: \"101\" is \"Truck 1\"'s already (line 2)\n"},
      {"a bad value, and every other problem with it",
       "unit,paging_id_code,answerback_code\nTruck 1,1234,\nTruck 2,102,7x\n",
       "units.csv:2: paging_id_code: \"1234\" is not three digits\n"
       "units.csv:3: answerback_code: \"7x\" is not three digits\n"},
      {"an unknown column", "unit,paging_id,answerback_code\nTruck 1,101,001\n",
       "units.csv:1: unknown column \"paging_id\"\n"},
  };
  plugIn("radio");
  writeFile("zq481.INI", "COM1=" + radios.back()->devicePath() + "\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("units.csv", c.roster);
    const BatchResult r = run(
        {"write", path("base.dat"), "--roster", path("units.csv"), "--record", path("record.csv")});
    EXPECT_EQ(r.status, 2);
    std::string err = c.err;
    // The search goes on behind the path just put in. That path itself ends in units.csv, so
    // searching from the same place would find it again without end. The 9 is the length of
    // "units.csv".
    for (std::size_t at = 0; (at = err.find("units.csv", at)) != std::string::npos;
         at += path("units.csv").size())
      err.replace(at, 9, path("units.csv"));
    // The whole of standard error is compared, so no other message may come with the expected
    // ones.
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(readFile("radio.bin"), std::string(2048, char(0x5A)));
    // The log without " rx " and the unchanged image above together show that nothing was sent to
    // the radio.
    EXPECT_EQ(readFile("radio.log").find(" rx "), std::string::npos) << readFile("radio.log");
    // A refused roster does not even start a record file.
    EXPECT_FALSE(exists("record.csv"));
  }
  // A record is needed with a roster, a file, and a backup of its own for each unit.
  const BatchResult noRecord = run({"write", path("base.dat"), "--roster", path("units.csv")});
  EXPECT_EQ(noRecord.status, 2);
  const BatchResult recordOut =
      run({"write", path("base.dat"), "--roster", path("units.csv"), "--record", "-"});
  EXPECT_EQ(recordOut.status, 2);
  // units.csv still holds the last bad roster here, yet the option is the only thing complained
  // about.
  EXPECT_EQ(recordOut.err, "zq481: --record: '-' is no file; name the record's file\n");
  // The good roster again, so that the errors below can only come from --backup.
  writeFile("units.csv", kRoster);
  // With one fixed name, the backup of each unit would take the place of the one before.
  const BatchResult oneBackup = run({"write", path("base.dat"), "--roster", path("units.csv"),
                                     "--record", path("record.csv"), "--backup", path("old.dat")});
  EXPECT_EQ(oneBackup.status, 2);
  EXPECT_NE(oneBackup.err.find("put {unit} in the name"), std::string::npos) << oneBackup.err;
  // A backup that could not be saved is told before the first radio is read, as write alone
  // tells it, not after each radio was read whole.
  const BatchResult noFolder =
      run({"write", path("base.dat"), "--roster", path("units.csv"), "--record", path("record.csv"),
           "--backup", path("old/{unit}.dat")},
          "\n\n");
  // Status 1, not the 2 of a wrong command line or roster. The message names the first unit's
  // file, with {unit} already filled in.
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.err.rfind("zq481: " + path("old/Truck_1.dat") + ": ", 0), 0u) << noFolder.err;
  EXPECT_EQ(noFolder.err.find("Reading out data."), std::string::npos) << noFolder.err;
  EXPECT_EQ(readFile("radio.log").find(" rx "), std::string::npos);
  EXPECT_FALSE(exists("record.csv"));
}

}  // namespace
