// Import of text: what is refused, with which words and on which line, and what is accepted.
#include <gtest/gtest.h>

#include "text/config_fields.h"
#include "text/config_import.h"

namespace tessaly {
namespace {

struct BadCase {
  const char* what;
  std::string text;
  int line;
  std::string message;  // the first problem
};

// Ends each argument with a line feed, so the n-th argument is line n of the text and the expected
// line numbers can be counted off the call.
std::string lines(std::initializer_list<const char*> l) {
  std::string s;
  for (const char* x : l) s += std::string(x) + "\n";
  return s;
}

// A channel 12 set up on the 5 kHz grid, plus the given lines inside it (from line 5 on).
std::string channel12(std::initializer_list<const char*> more) {
  std::string s = lines({"# test", "channels:", "  12:", "    rx_frequency: 145.00000"});
  for (const char* x : more) s += "    " + std::string(x) + "\n";
  return s;
}

// Imports the text and checks its first problem, then that nothing was stored. An import is all or
// nothing: even when some values were good, a refused text must leave the configuration byte for
// byte as it was.
void expectRefused(const BadCase& c, bool csv) {
  TKVEData data;
  // A directory that differs from the reset one, so a configuration that was cleared before the
  // refusal would show in the comparison.
  data.directory = "kept";
  const std::string before = data.toText();
  const auto problems = csv ? importCsv(c.text, data) : importYaml(c.text, data);
  // Must stop here when the list is empty, since the next lines read its first entry.
  ASSERT_FALSE(problems.empty()) << c.what;
  EXPECT_EQ(problems[0].line, c.line) << c.what << ": " << problems[0].text;
  EXPECT_EQ(problems[0].text, c.message) << c.what;
  EXPECT_EQ(data.toText(), before) << c.what << ": the configuration was touched";
}

TEST(YamlImport, RefusesWhatTheFormsRefuseOnTheRightLine) {
  // A single comment line, valid YAML but longer than the limit, so only the size check can give
  // the expected message.
  const std::string huge = "# " + std::string(kMaxConfigText, 'x') + "\n";
  // Off the grid means a remainder: 145.0033 MHz is 14500330 units of 10 Hz, and a 5 kHz step is
  // 500 of them, which leaves 330. By contrast 99.995 MHz is exactly 19999 steps, so only the
  // range refuses it. A channel without rx_frequency is blank and must keep its reset values.
  // Channels 5 and 05 are the same number and so count as given twice. A byte order mark or CR LF
  // line ends don't shift the line numbers.
  const BadCase cases[] = {
      {"key twice", channel12({"rx_frequency: 145.0033"}), 5,
       "channel 12: \"rx_frequency\" is given twice (first on line 4)"},
      {"off the grid", lines({"channels:", "  12:", "    rx_frequency: 145.0033"}), 3,
       "channel 12 rx_frequency: \"145.0033\" is not on the 5.00kHz grid"},
      {"below the range", lines({"channels:", "  3:", "    rx_frequency: 99.995"}), 3,
       "channel 03 rx_frequency: \"99.995\" is outside 100.0000 - 519.9950MHz"},
      {"not a frequency", channel12({"tx_frequency: 145,5"}), 5,
       "channel 12 tx_frequency: \"145,5\" is not a frequency in MHz with at most five decimals"},
      {"six decimals", channel12({"tx_frequency: 145.000001"}), 5,
       "channel 12 tx_frequency: \"145.000001\" is not a frequency in MHz with at most five "
       "decimals"},
      {"not in the list", channel12({"rf_if: Uper"}), 5,
       "channel 12 rf_if: \"Uper\" is not one of Lower, Upper"},
      {"long list", channel12({"tx_inhibit_timer: 31.0sec"}), 5,
       "channel 12 tx_inhibit_timer: \"31.0sec\" is not one of Disable, 0.5sec .. 30.0sec"},
      {"tone code of another list", channel12({"rx_tone_type: CTCSS", "rx_tone_code: \"023\""}), 6,
       "channel 12 rx_tone_code: \"023\" is not a CTCSS tone (67.0Hz .. 254.1Hz)"},
      {"tone code without tone", channel12({"tx_tone_code: 88.5Hz"}), 5,
       "channel 12 tx_tone_code: \"88.5Hz\" is not Tone off (the tone type is Disable)"},
      {"not a boolean", channel12({"busy_lockout: yes"}), 5,
       "channel 12 busy_lockout: \"yes\" is not true or false"},
      {"two-digit code", lines({"common:", "  paging_id_code: \"12\""}), 2,
       "common paging_id_code: \"12\" is not three digits"},
      {"code squelch needs its call type", channel12({"code_squelch_no: \"123\""}), 5,
       "channel 12 code_squelch_no: \"123\" needs selective_call_type Code Squelch"},
      {"ANI and Code Squelch",
       channel12({"selective_call_type: code squelch", "ani_transmit_sequence: PTT On"}), 5,
       "channel 12 selective_call_type: Code Squelch cannot be used with "
       "ani_transmit_sequence PTT On"},
      {"DTMF character", lines({"common:", "  dtmf_memory:", "    3: \"12X4\""}), 3,
       "common dtmf_memory 3: \"12X4\" holds \"X\", not a DTMF character (0-9, A-D, *, # or "
       "blank)"},
      {"DTMF too long", lines({"common:", "  ani_access_code: \"0123456789012345678901\""}), 2,
       "common ani_access_code: \"0123456789012345678901\" is longer than 21 characters"},
      {"OTAK code of 4", lines({"common:", "  otak_code: \"1234\""}), 2,
       "common otak_code: \"1234\" is not 8 characters"},
      {"OTAK code with a blank", lines({"common:", "  otak_code: \"1234 678\""}), 2,
       "common otak_code: \"1234 678\" holds \" \", not a DTMF character (0-9, A-D, * or #)"},
      {"OTAK without code", lines({"common:", "  otak: killed"}), 2,
       "common otak: Killed needs an otak_code of 8 characters"},
      {"time off its steps", lines({"common:", "  first_tone_delay: 275msec"}), 2,
       "common first_tone_delay: \"275msec\" is not one of 100msec, 150msec .. 1000msec"},
      {"blank channel with a value", lines({"channels:", "  7:", "    busy_lockout: true"}), 3,
       "channel 07 busy_lockout: a channel without rx_frequency must keep false"},
      {"blank cloning channel", lines({"common:", "  cloning_channel:", "    rf_if: Lower"}), 3,
       "common cloning_channel rf_if: a channel without rx_frequency must keep Upper"},
      {"two priority channels",
       lines({"channels:", "  1:", "    rx_frequency: 150", "    priority_channel: true",
              "  2:", "    rx_frequency: 151", "    priority_channel: true"}),
       7,
       "channel 02 priority_channel: channel 01 is the priority channel already; only one "
       "channel can be"},
      {"unknown key", channel12({"rx_freq: 145.0"}), 5, "channel 12: unknown key \"rx_freq\""},
      {"unknown common key", lines({"common:", "  beep: true"}), 2, "common: unknown key \"beep\""},
      {"unknown top key", lines({"version: 2"}), 1, "unknown key \"version\""},
      {"duplicate channel", lines({"channels:", "  5:", "  05:"}), 3,
       "channel 05: given twice (first on line 2)"},
      {"channel 100", lines({"channels:", "  100:", "    rx_frequency: 150"}), 2,
       "channels: \"100\" is not a channel number 0..99"},
      {"current channel", lines({"current_channel: -1"}), 1,
       "current_channel: \"-1\" is not a channel number 0..99"},
      {"a list for a value", channel12({"rf_if: [Lower]"}), 5,
       "channel 12 rf_if: a single value is expected"},
      {"malformed YAML", lines({"common:", "  key_beep: true", " bad: [1, 2"}), 3,
       "is not readable YAML: end of map not found"},
      {"not a mapping", lines({"- 1", "- 2"}), 1,
       "is not a configuration: a mapping of common, channels and current_channel is expected"},
      {"two documents", lines({"current_channel: 1", "---", "current_channel: 2"}), 2,
       "holds more than one document; one is expected"},
      {"stray comma", "# x\n,\"", 2, "is not readable YAML: nothing can be made of it"},
      {"comments only", lines({"# nothing"}), 0, "holds no configuration"},
      {"empty", "", 0, "is empty"},
      {"byte order mark", "\xEF\xBB\xBF" + lines({"common:", "  key_beep: maybe"}), 2,
       "common key_beep: \"maybe\" is not true or false"},
      {"CR LF", "common:\r\n  rotary_beep: true\r\n  key_beep: maybe\r\n", 3,
       "common key_beep: \"maybe\" is not true or false"},
      {"huge", huge, 0, "is larger than 1 MiB; no configuration is that long"},
  };
  for (const BadCase& c : cases) expectRefused(c, false);
}

// Every problem at once, in line order: the rules judged once the whole table is read tell of
// lines before the values read after them.
TEST(Import, ReportsEveryProblemAtOnceInLineOrder) {
  const struct {
    const char* what;
    bool csv;
    std::string text;
    std::vector<int> lines;
  } cases[] = {
      {"yaml",
       false,
       lines({"common:", "  key_beep: maybe", "channels:", "  1:", "    rf_if: Uper",
              "  2:", "    rx_frequency: 145.0033", "current_channel: x"}),
       {2, 5, 7, 8}},
      {"yaml rule before a later value",
       false,
       lines({"channels:", "  12:", "    rx_frequency: 145", "    code_squelch_no: \"123\"",
              "  3:", "    rx_frequency: 145", "    busy_lockout: yes"}),
       {4, 7}},
      {"csv rule before a later value",
       true,
       "channel,rx_frequency,busy_lockout,code_squelch_no\r\n1,145,,123\r\n2,145,,\r\n"
       "3,145,yes,\r\n",
       {2, 4}},
  };
  for (const auto& c : cases) {
    // One configuration per case is enough, because only the line numbers are compared here.
    TKVEData data;
    std::vector<int> got;
    for (const TextProblem& p : c.csv ? importCsv(c.text, data) : importYaml(c.text, data))
      got.push_back(p.line);
    EXPECT_EQ(got, c.lines) << c.what;
  }

  // The line that says the rest were not looked for stays last, though a rule of line 2 was.
  std::string csv = "channel,rx_frequency,busy_lockout,rf_if,code_squelch_no\r\n0,145,,,123\r\n";
  for (int n = 1; n <= 50; ++n) csv += std::to_string(n) + ",145,yes,Uper,\r\n";
  TKVEData data;
  const std::vector<TextProblem> many = importCsv(csv, data);
  // The limit counts real problems, and the closing remark comes on top of it, hence the one extra
  // entry.
  ASSERT_EQ(many.size(), kMaxProblems + 1);
  EXPECT_EQ(many.front().line, 3);
  EXPECT_EQ(many.back().text, "too many problems; the rest are not looked for");
  // Stops before the last entry, because the closing remark isn't part of the line order.
  for (std::size_t i = 1; i + 1 < many.size(); ++i) EXPECT_LE(many[i - 1].line, many[i].line);
}

// Each problem of a channel is told, beside its other ones; a rule that reads a value that could
// not be read says nothing, since it would judge the reset value.
TEST(Import, TellsEveryProblemOfOneChannel) {
  // All problems of a CSV row share one line, so their order is the one they are found in: bad
  // cells first, then the rules, grid before code squelch. The other cases leave a rule out.
  // 145.0033 is not blamed for its grid when the step "5k" is unreadable, and a channel whose
  // frequency 600 was refused is not treated as blank, so its busy_lockout raises no second
  // problem.
  const struct {
    const char* what;
    bool csv;
    std::string text;
    std::vector<std::string> problems;  // "LINE: text"
  } cases[] = {
      {"off the grid beside a bad value",
       false,
       lines({"channels:", "  12:", "    rx_frequency: 145.0033", "    busy_lockout: yes"}),
       {"3: channel 12 rx_frequency: \"145.0033\" is not on the 5.00kHz grid",
        "4: channel 12 busy_lockout: \"yes\" is not true or false"}},
      {"the same in CSV",
       true,
       "channel,rx_frequency,busy_lockout,code_squelch_no\r\n12,145.0033,yes,123\r\n",
       {"2: channel 12 busy_lockout: \"yes\" is not true or false",
        "2: channel 12 rx_frequency: \"145.0033\" is not on the 5.00kHz grid",
        "2: channel 12 code_squelch_no: \"123\" needs selective_call_type Code Squelch"}},
      {"grid of a step that failed",
       false,
       lines({"channels:", "  12:", "    rx_frequency: 145.0033", "    rx_channel_step: 5k"}),
       {"4: channel 12 rx_channel_step: \"5k\" is not one of 5.00kHz, 6.25kHz, 10.0kHz, 12.5kHz"}},
      {"blank rule of a frequency that failed",
       true,
       "channel,rx_frequency,busy_lockout\r\n3,600,true\r\n",
       {"2: channel 03 rx_frequency: \"600\" is outside 100.0000 - 519.9950MHz"}},
      {"blank rule of a frequency that failed",
       false,
       lines({"channels:", "  3:", "    rx_frequency: 600", "    busy_lockout: true"}),
       {"3: channel 03 rx_frequency: \"600\" is outside 100.0000 - 519.9950MHz"}},
      {"code squelch of a call type that failed",
       false,
       lines({"channels:", "  3:", "    rx_frequency: 145", "    selective_call_type: [x]",
              "    code_squelch_no: \"123\""}),
       {"4: channel 03 selective_call_type: a single value is expected"}},
      {"OTAK beside a bad beep",
       false,
       lines({"common:", "  key_beep: maybe", "  otak_code: \"123\""}),
       {"2: common key_beep: \"maybe\" is not true or false",
        "3: common otak_code: \"123\" is not 8 characters"}},
  };
  for (const auto& c : cases) {
    TKVEData data;
    // Comparing the whole list, and not just its first entry, also catches a follow-on problem
    // that should have stayed silent.
    std::vector<std::string> got;
    for (const TextProblem& p : c.csv ? importCsv(c.text, data) : importYaml(c.text, data))
      got.push_back(std::to_string(p.line) + ": " + p.text);
    EXPECT_EQ(got, c.problems) << c.what;
  }
}

// A code whose leading zeros a spreadsheet (or a hand) dropped is the code it was.
TEST(Import, ReadsCodesThatLostTheirLeadingZeros) {
  // Short codes are filled up to three digits and then judged as usual: "7" becomes "007", while
  // "4500" is too long and "4x" is no number. For a tone the filled code must also be in the DCS
  // list, so "23" passes as "023" but "0" and "24" are refused.
  const struct {
    const char* key;
    const char* given;
    const char* stored;  // "" when refused
  } cases[] = {
      {"code_squelch_no", "0", "000"},  {"code_squelch_no", "7", "007"},
      {"code_squelch_no", "45", "045"}, {"code_squelch_no", "045", "045"},
      {"code_squelch_no", "4500", ""},  {"code_squelch_no", "4x", ""},
      {"rx_tone_code", "23", "023"},    {"rx_tone_code", "023", "023"},
      {"rx_tone_code", "0", ""},        {"rx_tone_code", "24", ""},
  };
  for (const auto& c : cases) {
    for (bool csv : {false, true}) {
      // Builds the same channel 3 in either format. The tone type DCS and the call type Code
      // Squelch are given as well, since without them each code would be refused for another
      // reason.
      const std::string text =
          csv ? std::string("channel,rx_frequency,rx_tone_type,selective_call_type,") + c.key +
                    "\r\n3,145,DCS,Code Squelch," + c.given + "\r\n"
              : lines({"channels:", "  3:", "    rx_frequency: 145", "    rx_tone_type: DCS",
                       "    selective_call_type: Code Squelch"}) +
                    "    " + c.key + ": " + c.given + "\n";
      TKVEData data;
      const auto problems = csv ? importCsv(text, data) : importYaml(text, data);
      const std::string what = std::string(csv ? "CSV " : "YAML ") + c.key + " " + c.given;
      // An empty expected value marks a refusal. Exactly one problem is wanted, so the bad code
      // may not set off a second rule.
      if (!*c.stored) {
        EXPECT_EQ(problems.size(), 1u) << what;
        continue;
      }
      ASSERT_TRUE(problems.empty()) << what << ": " << problems[0].text;
      // Finds the field by its key and reads it back as text from channel 3, so one loop serves
      // both codes.
      for (const FieldSpec& f : channelFields()) {
        if (std::string(f.key) == c.key) {
          EXPECT_EQ(fieldText(f, &data.systemData.channel[3]), c.stored) << what;
        }
      }
    }
  }
  // The codes of Common Data are no spreadsheet's.
  TKVEData data;
  // A paging code of one digit is refused and not filled up with zeros.
  EXPECT_EQ(importYaml(lines({"common:", "  paging_id_code: 5"}), data).size(), 1u);
}

TEST(YamlImport, TakesValuesInAnyCaseAndShortFrequencies) {
  TKVEData data;
  const auto problems =
      importYaml(channel12({"rf_if: lower", "channel_separation: NARROW",
                            "tx_frequency: 145.0125MHz", "tx_channel_step: 12.5KHZ",
                            "rx_tone_type: ctcss", "rx_tone_code: 88.5hz", "busy_lockout: TRUE"}) +
                     lines({"common:", "  dtmf_memory:", "    0: \"1a*d \"", "  otak: ENABLE",
                            "  otak_code: \"abcd1234\"", "  first_tone_delay: 300 msec"}),
                 data);
  ASSERT_TRUE(problems.empty()) << problems[0].line << ": " << problems[0].text;
  const ChannelData& c = data.systemData.channel[12];
  // Values from a list are stored as their place in it, counted from 0: Lower is 0 in "Lower,
  // Upper", and 12.5kHz is 3 after 5.00, 6.25 and 10.0.
  EXPECT_EQ(int(c.rfIf), 0);
  EXPECT_EQ(int(c.channelSeparation), 0);
  EXPECT_STREQ(c.txFrequency, "145.01250");
  EXPECT_EQ(int(c.txChannelStep), 3);
  EXPECT_EQ(int(c.rxToneType), 2);
  // Place 8 of the CTCSS list, which begins with 67.0Hz at 0. The number has meaning only together
  // with the tone type above.
  EXPECT_EQ(int(c.rxToneCode), 8);
  EXPECT_EQ(int(c.busyLockout), 1);
  // Letters are stored as capitals, and the blank at the end stays because it is inside the
  // quotes: in DTMF memory a blank is a valid character.
  EXPECT_STREQ(data.commonData.dtmfMemory[0], "1A*D ");
  EXPECT_STREQ(data.commonData.otakCode, "ABCD1234");
  EXPECT_EQ(int(data.commonData.firstToneDelay), 300);
  // A missing key is the reset value.
  EXPECT_EQ(int(data.commonData.dtmfHoldTime), 1000);
  EXPECT_STREQ(data.commonData.pagingIdCode, "000");
}

// Exponent forms read exactly, with the same limit of five decimals.
TEST(YamlImport, ReadsFrequenciesWithAnExponent) {
  // Units are 10 Hz, so 1 MHz is 100000 of them and "1e2" gives 10000000. The five decimals count
  // after the exponent is applied: "1.0000001e2" is 100.00001 and passes, while "1.00000001e2" is
  // 100.000001 and needs a sixth. Exponents of 400 either way are refused, not turned into
  // infinity or zero.
  struct Case {
    const char* text;
    long long units;  // -1: refused
  } cases[] = {
      {"1e2", 10000000},
      {"1.5E2", 15000000},
      {"1.4652e+2MHz", 14652000},
      {"14652e-2", 14652000},
      {"146.52", 14652000},
      {".1465e3", 14650000},
      {"1.0000001e2", 10000001},
      {"1.00000001e2", -1},
      {"1e400", -1},
      {"1e-400", -1},
      {"1e", -1},
      {"e2", -1},
      {"1e2.5", -1},
      {"abc", -1},
      {"", -1},
      {"145,5", -1},
  };
  for (const Case& c : cases) {
    long long units = -1;
    // Set back to -1 on a refusal, so the comparison doesn't depend on what the function left in
    // units.
    if (!readFrequencyText(c.text, &units)) units = -1;
    EXPECT_EQ(units, c.units) << c.text;
  }
}

TEST(YamlImport, TakesOneDocumentWithItsMarkers) {
  TKVEData data;
  // The markers "---" and "..." around a single document are fine.
  EXPECT_TRUE(importYaml("# x\n---\ncurrent_channel: 4\n...\n# end\n", data).empty());
  EXPECT_EQ(int(data.systemData.currentChannel), 4);
  // The "---" at the end opens a second document with nothing in it, which is accepted; two
  // documents with content are refused in the test of bad texts. Reusing data shows that channel 5
  // replaces the 4 just read.
  EXPECT_TRUE(importYaml("--- # x\ncurrent_channel: 5\n---\n", data).empty());
  EXPECT_EQ(int(data.systemData.currentChannel), 5);
}

const char kHeader[] = "channel,rx_frequency,rx_channel_step,busy_lockout\r\n";

TEST(CsvImport, RefusesBrokenTablesOnTheRightLine) {
  const std::string h = kHeader;
  const BadCase cases[] = {
      {"quote never closed", h + "1,\"145.00000,5.00kHz,true\r\n2,150,5.00kHz,true\r\n", 2,
       "a quoted field is not closed"},
      {"quote inside a field", h + "1,145.0\"0,5.00kHz,true\r\n", 2,
       "a quote inside a field that does not start with one"},
      {"text after a quote", h + "1,\"145.0\"0,5.00kHz,true\r\n", 2,
       "a quoted field is followed by more text before the next comma"},
      {"unknown column", "channel,rx_freq\r\n", 1, "unknown column \"rx_freq\""},
      {"column twice", "channel,rf_if,rf_if\r\n", 1, "column \"rf_if\" is given twice"},
      {"no channel column", "rx_frequency\r\n145\r\n", 1, "no \"channel\" column"},
      {"short row", h + "1,145.00000\r\n", 2, "the row has 2 fields, the header 4"},
      {"bad value", h + "1,145.00000,5.00kHz,true\r\n\r\n3,145.00000,5kHz,true\r\n", 4,
       "channel 03 rx_channel_step: \"5kHz\" is not one of 5.00kHz, 6.25kHz, 10.0kHz, 12.5kHz"},
      {"channel twice", h + "1,145,,\r\n01,146,,\r\n", 3,
       "channel 01: given twice (first on line 2)"},
      {"channel number", h + "x,145,,\r\n", 2, "channel: \"x\" is not a channel number 0..99"},
      {"off the grid", h + "4,145.0033,,\r\n", 2,
       "channel 04 rx_frequency: \"145.0033\" is not on the 5.00kHz grid"},
      {"BOM and LF", "\xEF\xBB\xBF" + std::string("channel,rf_if\n1,Uper\n"), 2,
       "channel 01 rf_if: \"Uper\" is not one of Lower, Upper"},
      {"empty", "", 0, "is empty; a header row of column names is expected"},
      {"huge", h + std::string(kMaxConfigText, ','), 0,
       "is larger than 1 MiB; no channel table is that long"},
  };
  for (const BadCase& c : cases) expectRefused(c, true);
}

TEST(CsvImport, ReadsQuotedCellsAndKeepsTheBase) {
  TKVEData data;
  // Three marks that tell what an import keeps: a value of Common Data, a flag on a channel the
  // table doesn't name, and the current channel.
  data.commonData.keyBeep = 0;
  data.systemData.channel[50].scanMemory = 1;
  data.systemData.currentChannel = 50;
  // The byte order mark is a literal of its own because a hex escape takes in as many hex digits
  // as follow, and the "c" of "channel" would be read as one. The row of commas has no channel
  // number and is passed over, not refused. Empty cells, as for channel 8, leave the reset values.
  const auto problems = importCsv(
      "\xEF\xBB\xBF"
      "channel,rx_frequency,rx_tone_type,rx_tone_code,ani_transmit_sequence\r\n"
      "7,\"145.5\",DCS,\"023\",\"PTT On/Off\"\r\n"
      ",,,,\r\n"  // a spreadsheet's empty row
      "8,146.0,,,\r\n",
      data);
  ASSERT_TRUE(problems.empty()) << problems[0].line << ": " << problems[0].text;
  // A frequency is stored with five decimals however short it was given.
  EXPECT_STREQ(data.systemData.channel[7].rxFrequency, "145.50000");
  EXPECT_EQ(int(data.systemData.channel[7].rxToneType), 1);
  EXPECT_EQ(int(data.systemData.channel[7].aniTransmitSequence), 3);
  EXPECT_STREQ(data.systemData.channel[8].rxFrequency, "146.00000");
  EXPECT_EQ(int(data.systemData.channel[50].scanMemory), 0);  // the table is replaced whole
  // The CSV text has columns for channels only, so Common Data and the current channel stay as
  // they were before the import.
  EXPECT_EQ(int(data.commonData.keyBeep), 0);
  EXPECT_EQ(int(data.systemData.currentChannel), 50);
}

TEST(TextFormat, ByNameThenByContent) {
  // The extension decides, in capitals or not, even when the content looks like the other format.
  EXPECT_EQ(textFormatOf("a.CSV", "common:"), TextFormat::csv);
  EXPECT_EQ(textFormatOf("a.yml", "channel,rf_if"), TextFormat::yaml);
  // Neither "-" nor the ".txt" below names a format, so the content decides. A byte order mark
  // before the header must not hide the "channel" column, and a comment line before "common:"
  // doesn't hinder YAML.
  EXPECT_EQ(textFormatOf("-",
                         "\xEF\xBB\xBF"
                         "channel,rf_if\r\n"),
            TextFormat::csv);
  EXPECT_EQ(textFormatOf("fleet.txt", "# x\ncommon:\n"), TextFormat::yaml);
}

}  // namespace
}  // namespace tessaly
