// The production line's pure parts: the rounds and questions of the operator loop, its summary,
// and the record a run resumes from.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "cli/production_line.h"
#include "cli/production_record.h"

using namespace tessaly;

namespace {

// Runs the loop with scripted answers; each unit fails as often as failures says, then succeeds.
struct Script {
  // Stays empty in an endless run, where the names come from settings.more instead.
  std::vector<ProductionUnit> units;
  std::vector<std::string> ports = {"COM1"};
  std::vector<std::string> answers;  // the operator's lines; after the last, end of input
  // Tries left to fail, by unit name. run() counts them down, so a Script is good for one run.
  std::map<std::string, int> failures;
  bool verify = true;
  bool endless = false;
  int interruptAfterRound = 0;  // 0: never

  std::string log;  // "write Truck 1,-" per round, "ask ..." per question
  // Stands in for both the operator and the radios, and logs questions and rounds into one text,
  // so a test can check their order as well as their wording.
  ProductionSummary run() {
    std::size_t answered = 0;
    int rounds = 0;
    OperatorIo io;
    io.say = [&](const std::string& q) { log += "ask " + q + "\n"; };
    io.readLine = [&](std::string& line) {
      // False stands for the end of the input, which the loop must take as a stop.
      if (answered == answers.size()) return false;
      line = answers[answered++];
      return true;
    };
    ProductionSettings settings;
    settings.ports = ports;
    settings.verify = verify;
    // Set only for an endless run. The index counts from 0 and the names from 1, so index 3 gives
    // "radio 4".
    if (endless)
      settings.more = [](std::size_t i) {
        return ProductionUnit{"radio " + std::to_string(i + 1), "", false};
      };
    // With interruptAfterRound at 0 this is false throughout; with 1 it turns true as soon as the
    // first round has run.
    settings.interrupted = [&] { return interruptAfterRound && rounds >= interruptAfterRound; };
    // Called once for each round with one entry per port: the index of the unit to write there, or
    // a negative number for a port with nothing to do. The outcomes go back in the same order, one
    // per port.
    return runProduction(units, settings, io, [&](const std::vector<int>& unitOfPort) {
      rounds++;
      std::vector<UnitOutcome> out(unitOfPort.size());
      log += "write";
      for (std::size_t p = 0; p < unitOfPort.size(); p++) {
        if (unitOfPort[p] < 0) {
          log += std::string(p ? "," : " ") + "-";
          continue;
        }
        // In an endless run the list is empty, so the name is built from the index, just as
        // settings.more builds it. The reference keeps the resulting temporary string alive to the
        // end of the loop body.
        const std::string& name = units.empty() || std::size_t(unitOfPort[p]) >= units.size()
                                      ? "radio " + std::to_string(unitOfPort[p] + 1)
                                      : units[std::size_t(unitOfPort[p])].name;
        log += (p ? "," : " ") + name;
        // Counts down on each try: with 1 the first try fails and the second succeeds. A name that
        // was never set starts at 0 and succeeds at once.
        if (failures[name]-- > 0)
          out[p] = {UnitResult::failed, "Failed to write in. Try again."};
        else
          out[p] = {verify ? UnitResult::verified : UnitResult::written, ""};
      }
      log += "\n";
      return out;
    });
  }
};

// The second field is the text that a question shows in brackets, such as "paging_id_code 102" for
// Truck 2. Nothing is marked as done.
std::vector<ProductionUnit> trucks(int n) {
  std::vector<ProductionUnit> units;
  for (int i = 1; i <= n; i++)
    units.push_back({"Truck " + std::to_string(i), "paging_id_code 10" + std::to_string(i), false});
  return units;
}

std::string join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(ProductionLine, OneRadioAfterAnotherWithAFailureOfferedAgain) {
  Script s;
  s.units = trucks(3);
  s.failures["Truck 2"] = 1;
  // Three questions take the three empty answers: start Truck 2, try it again, start Truck 3.
  // "junk" is never read, because nothing is asked after the last unit.
  s.answers = {"", "", "", "junk"};
  const ProductionSummary summary = s.run();
  EXPECT_EQ(s.log,
            "write Truck 1\n"
            "ask Truck 2 next (paging_id_code 102): put the radio in clone mode and press Enter; q "
            "and Enter to stop\n"
            "write Truck 2\n"
            "ask Enter to try Truck 2 again, s to skip, q to stop\n"
            "write Truck 2\n"
            "ask Truck 3 next (paging_id_code 103): put the radio in clone mode and press Enter; q "
            "and Enter to stop\n"
            "write Truck 3\n");
  // A unit that failed and then succeeded counts as done and is not listed as failed.
  EXPECT_EQ(join(summaryLines(summary, true)), "3 of 3 units written and verified\n");
  EXPECT_EQ(summaryStatus(summary), 0);
}

TEST(ProductionLine, SkippedStoppedAndResumedUnitsInTheSummary) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    // By position in the list; units beyond its end count as not done.
    std::vector<bool> doneBefore;
    std::string log;
    std::string summary;
    int status;
  };
  const std::string next3 =
      "ask Truck 3 next (paging_id_code 103): put the radio in clone mode and press Enter; q and "
      "Enter to stop\n";
  const std::string retry2 = "ask Enter to try Truck 2 again, s to skip, q to stop\n";
  // Truck 2 fails once in each case that reaches it. In the last case Trucks 1 and 3 are done
  // already, so Truck 2 is written without a question and "q" answers the retry; the summary still
  // counts the two done earlier.
  const Case cases[] = {
      {"skip the failed one",
       {"", "s", ""},
       {},
       "write Truck 1\nask Truck 2 next (paging_id_code 102): put the radio in clone mode and "
       "press "
       "Enter; q and Enter to stop\nwrite Truck 2\n" +
           retry2 + next3 + "write Truck 3\n",
       "2 of 3 units written and verified\nfailed: Truck 2: Failed to write in. Try again.\n",
       1},
      {"stop at the retry",
       {"", "q"},
       {},
       "write Truck 1\nask Truck 2 next (paging_id_code 102): put the radio in clone mode and "
       "press "
       "Enter; q and Enter to stop\nwrite Truck 2\n" +
           retry2,
       "1 of 3 units written and verified\nfailed: Truck 2: Failed to write in. Try again.\n"
       "left: Truck 3\n",
       1},
      {"the input ends before the second radio",
       {},
       {},
       "write Truck 1\nask Truck 2 next (paging_id_code 102): put the radio in clone mode and "
       "press "
       "Enter; q and Enter to stop\n",
       "1 of 3 units written and verified\nleft: Truck 2, Truck 3\n",
       0},
      {"resumed: the first unit not done comes first, done ones are passed over",
       {"q"},
       {true, false, true},
       "write Truck 2\n" + retry2,
       "2 of 3 units written and verified\nfailed: Truck 2: Failed to write in. Try again.\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script s;
    s.units = trucks(3);
    for (std::size_t i = 0; i < c.doneBefore.size(); i++) s.units[i].done = c.doneBefore[i];
    s.failures["Truck 2"] = 1;
    s.answers = c.answers;
    const ProductionSummary summary = s.run();
    EXPECT_EQ(s.log, c.log);
    EXPECT_EQ(join(summaryLines(summary, true)), c.summary);
    // A failed unit makes the status 1; units that are merely left, as in the third case, keep it
    // at 0.
    EXPECT_EQ(summaryStatus(summary), c.status);
  }
}

TEST(ProductionLine, SeveralPortsTakeTheNextUnitsAndOneEnterStartsTheRound) {
  Script s;
  s.units = trucks(5);
  s.ports = {"COM1", "COM2", "COM3"};
  s.failures["Truck 2"] = 1;
  s.verify = false;
  // The first Enter accepts the second try of Truck 2, the second starts the round for all three
  // ports.
  s.answers = {"", ""};
  const ProductionSummary summary = s.run();
  // Truck 2 keeps COM2, the port it failed on, and Trucks 4 and 5 fill the ports beside it in
  // order. One question covers both new radios.
  EXPECT_EQ(
      s.log,
      "write Truck 1,Truck 2,Truck 3\n"
      "ask Truck 2 on COM2: Enter to try Truck 2 again, s to skip, q to stop\n"
      "ask Truck 4 next on COM1 (paging_id_code 104), Truck 5 next on COM3 (paging_id_code 105): "
      "put the radios in clone mode and press Enter; q and Enter to stop\n"
      "write Truck 4,Truck 2,Truck 5\n");
  EXPECT_EQ(join(summaryLines(summary, false)), "5 of 5 units written\n");
}

TEST(ProductionLine, RepeatGoesOnUntilStoppedAndASignalEndsIt) {
  Script s;
  s.endless = true;
  // Two Enters after the unasked first radio make three written; "q" answers the question about
  // the fourth.
  s.answers = {"", "", "q"};
  ProductionSummary summary = s.run();
  EXPECT_EQ(s.log,
            "write radio 1\n"
            "ask radio 2 next: put the radio in clone mode and press Enter; q and Enter to stop\n"
            "write radio 2\n"
            "ask radio 3 next: put the radio in clone mode and press Enter; q and Enter to stop\n"
            "write radio 3\n"
            "ask radio 4 next: put the radio in clone mode and press Enter; q and Enter to stop\n");
  // The total is the number written, since an endless run has no list to count against.
  EXPECT_EQ(join(summaryLines(summary, true)), "3 of 3 units written and verified\n");
  EXPECT_TRUE(summary.stopped);

  Script signalled;
  signalled.units = trucks(3);
  signalled.interruptAfterRound = 1;
  summary = signalled.run();
  // No question follows the round: the interrupt is noticed before the operator is asked about
  // Truck 2.
  EXPECT_EQ(signalled.log, "write Truck 1\n");
  EXPECT_TRUE(summary.interrupted);
  EXPECT_EQ(summary.left, (std::vector<std::string>{"Truck 2", "Truck 3"}));
}

TEST(ProductionRecord, ResumesFromTheUnitsWrittenAndVerified) {
  std::string text = recordHeader();
  // Truck 2 fails first and is verified later, so the later line has to count. "Truck, 4" has a
  // comma in its name, and the values below hold quotation marks, so writing and reading must
  // agree on the quoting.
  const char* results[][2] = {{"Truck 1", "verified"},
                              {"Truck 2", "failed: Failed to write in. Try again."},
                              {"Truck 3", "written"},
                              {"Truck, 4", "not verified"},
                              {"Truck 2", "verified"}};
  for (const auto& [unit, result] : results)
    text += recordLine({"2026-12-30 04:00:00", unit, "COM1 (/dev/ttyUSB0)", result,
                        "paging_id_code=101; dtmf_memory.0=\"1#\"", "/b/x.bin"});
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "time,unit,port,result,values,backup\r\n");
  RecordRead r = readRecord(text, true);
  ASSERT_TRUE(r.ok) << r.error;
  // The header is not counted.
  EXPECT_EQ(r.lines, 5);
  // When the run verifies, "written" is not enough, so Truck 3 would be done again. "not verified"
  // counts as done in neither mode.
  EXPECT_EQ(r.done, (std::set<std::string>{"Truck 1", "Truck 2"}));
  r = readRecord(text, false);
  EXPECT_EQ(r.done, (std::set<std::string>{"Truck 1", "Truck 2", "Truck 3"}));

  // An empty text is a record not yet begun, not an error.
  EXPECT_TRUE(readRecord("", true).ok);
  // A CSV file of another kind is refused by its first line, so a run cannot take it for its
  // record.
  r = readRecord("channel,rx_frequency\r\n5,145.0\r\n", true);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error,
            "is not a record of zq481 write: its first line is not "
            "\"time,unit,port,result,values,backup\"");
}

}  // namespace
