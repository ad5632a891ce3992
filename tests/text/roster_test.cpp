// Rosters: each row read on top of the base with the import's words, and refused whole when
// any row is wrong.
#include <gtest/gtest.h>

#include <cstring>

#include "text/roster.h"

namespace tessaly {
namespace {

// The directory, access code and DTMF memory 4 are set to values no roster row gives, so a
// comparison of the full text shows whether applying a row loses something of the base. The paging
// ID is left at its default.
TKVEData base() {
  TKVEData data;
  data.directory = "kept";
  std::strcpy(data.commonData.aniAccessCode, "12#");
  std::strcpy(data.commonData.dtmfMemory[4], "555");
  return data;
}

TEST(Roster, EachUnitIsTheBaseWithItsRowApplied) {
  const std::string text =
      "unit,paging_id_code,answerback_code,dtmf_memory.3,cloning_channel.rx_frequency\r\n"
      "Truck 5,105,,*12,\r\n"
      ",,,,\r\n"
      "\"Truck 7, spare\",107,007,,146.0\r\n";
  Roster roster;
  const auto problems = importRoster(text, base(), roster);
  // The streamed part is evaluated only when the assertion fails, so problems[0] is never taken
  // from an empty list.
  ASSERT_TRUE(problems.empty()) << problems[0].text;
  EXPECT_EQ(roster.columns,
            (std::vector<std::string>{"paging_id_code", "answerback_code", "dtmf_memory.3",
                                      "cloning_channel.rx_frequency"}));
  ASSERT_EQ(roster.units.size(), 2u);
  const RosterUnit& a = roster.units[0];
  const RosterUnit& b = roster.units[1];
  EXPECT_EQ(a.name, "Truck 5");
  EXPECT_EQ(a.line, 2);
  EXPECT_EQ(b.name, "Truck 7, spare");
  EXPECT_EQ(b.line, 4);
  using Values = std::vector<std::pair<std::string, std::string>>;
  // The values are the filled cells in column order, as typed: "146.0" stays "146.0" here, while
  // the unit's data holds it as "146.00000".
  EXPECT_EQ(a.values, (Values{{"paging_id_code", "105"}, {"dtmf_memory.3", "*12"}}));
  EXPECT_EQ(b.values, (Values{{"paging_id_code", "107"},
                              {"answerback_code", "007"},
                              {"cloning_channel.rx_frequency", "146.0"}}));

  // What the row does not give stays the base's, field for field.
  TKVEData expected = base();
  std::strcpy(expected.commonData.pagingIdCode, "105");
  std::strcpy(expected.commonData.dtmfMemory[3], "*12");
  EXPECT_EQ(a.data.toText(), expected.toText());
  // Starting again from the base keeps the first unit's DTMF memory 3 out of what is expected of
  // the second.
  expected = base();
  std::strcpy(expected.commonData.pagingIdCode, "107");
  std::strcpy(expected.commonData.answerbackCode, "007");
  std::strcpy(expected.commonData.cloningChannel.rxFrequency, "146.00000");
  EXPECT_EQ(b.data.toText(), expected.toText());
}

TEST(Roster, RefusesABadRosterWholeWithEveryProblemOnItsLine) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<TextProblem> problems;
  };
  const Case cases[] = {
      {"a bad value, and the other rows still looked at",
       "unit,paging_id_code,first_tone_delay\nA,101,\nB,1234,\nC,103,275msec\n",
       {{3, "paging_id_code: \"1234\" is not three digits"},
        {4, "first_tone_delay: \"275msec\" is not one of 100msec, 150msec .. 1000msec"}}},
      {"a repeated paging ID",
       "unit,paging_id_code\nA,101\nB,102\nC,101\n",
       {{4, "paging_id_code: \"101\" is \"A\"'s already (line 2)"}}},
      {"a repeated unit, and one without a name",
       "unit,answerback_code\nA,001\n,002\nA,003\n",
       {{3, "unit: every row needs a unit name"},
        {4, "unit: \"A\" is given twice (first on line 2)"}}},
      {"unknown and repeated columns, no unit column",
       "name,paging_id_code,paging_id_code,channel\nA,101,,\n",
       {{1, "unknown column \"name\""},
        {1, "column \"paging_id_code\" is given twice"},
        {1, "unknown column \"channel\""},
        {1, "no \"unit\" column"}}},
      {"a form's rule on the base with the row applied",
       "unit,otak\nA,Enable\n",
       {{2, "otak: Enable needs an otak_code of 8 characters"}}},
      {"a short row", "unit,paging_id_code\nA\n", {{2, "the row has 1 fields, the header 2"}}},
      {"only the header", "unit,paging_id_code\n", {{0, "holds no units, only its header"}}},
      {"broken CSV", "unit\n\"A\n", {{2, "a quoted field is not closed"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Roster roster;
    // A marker that must survive: a refused import may neither clear the caller's roster nor fill
    // part of it.
    roster.columns = {"untouched"};
    const auto problems = importRoster(c.text, base(), roster);
    // This has to stop the test on a mismatch, because the loop below indexes both lists by the
    // same i.
    ASSERT_EQ(problems.size(), c.problems.size());
    for (std::size_t i = 0; i < problems.size(); i++) {
      EXPECT_EQ(problems[i].line, c.problems[i].line) << problems[i].text;
      EXPECT_EQ(problems[i].text, c.problems[i].text);
    }
    EXPECT_EQ(roster.columns, std::vector<std::string>{"untouched"});
    EXPECT_TRUE(roster.units.empty());
  }
}

// Both units end with the base's "000", which would count as a repeat if the roster had a
// paging_id_code column. Repeats are therefore a matter of the IDs the rows give, not of the ones
// they inherit.
TEST(Roster, WithoutAPagingColumnEveryRadioMayKeepTheBasesId) {
  Roster roster;
  const auto problems = importRoster("unit,answerback_code\nA,001\nB,002\n", base(), roster);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(roster.units.size(), 2u);
  EXPECT_STREQ(roster.units[1].data.commonData.pagingIdCode, "000");
}

}  // namespace
}  // namespace tessaly
