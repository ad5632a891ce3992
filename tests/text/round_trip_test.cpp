/*
 * Sends configurations out as YAML or CSV and back in, and checks that the data file made from the
 * result has the same text as before. Seeded configurations come from ConfigGenerator, pass once
 * through the data file's own format in asRead, and are then exported, imported into a second
 * TKVEData and compared through toText or configDifferences. YAML carries the configuration
 * without its header lines, CSV only the channel table, so each test first sets up or works out
 * what must come from the receiving side. Further tests cover a reset configuration, bytes that no
 * form can hold, and tables saved by a spreadsheet.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "config_generator.h"
#include "text/config_diff.h"
#include "text/config_export.h"
#include "text/config_import.h"

namespace tessaly {
namespace {

std::string firstDifferentLine(const std::string& a, const std::string& b) {
  std::size_t i = 0, line = 1;
  while (i < a.size() && i < b.size() && a[i] == b[i]) {
    if (a[i] == '\n') ++line;
    ++i;
  }
  // Both texts must be used up. If one is only the beginning of the other, they differ at the line
  // where the shorter one ends.
  if (i == a.size() && i == b.size()) return "";
  return "line " + std::to_string(line) + " differs";
}

// Gives an empty string for an empty list, so it serves both as a failure message and as a value
// to compare with "".
std::string problemsOf(const std::vector<TextProblem>& problems) {
  std::string s;
  for (const TextProblem& p : problems) s += std::to_string(p.line) + ": " + p.text + "\n";
  return s;
}

// The data file as the forms leave it, read back as Open reads it.
TKVEData asRead(const TKVEData& made) {
  // A failed read is reported with EXPECT because ASSERT returns without a value and cannot be
  // used in a function that returns data.
  TKVEData data;
  EXPECT_TRUE(data.readFromText(made.toText()));
  return data;
}

TEST(TextRoundTrip, YamlGivesBackTheSameDataFile) {
  for (unsigned seed = 1; seed <= 100; ++seed) {
    const TKVEData original = asRead(ConfigGenerator(seed).make());
    const std::string yaml = exportYaml(original);
    TKVEData back;  // only the header lines come from the base
    back.directory = original.directory;
    back.comPort = original.comPort;
    const auto problems = importYaml(yaml, back);
    ASSERT_TRUE(problems.empty()) << "seed " << seed << "\n" << problemsOf(problems) << yaml;
    ASSERT_EQ(firstDifferentLine(original.toText(), back.toText()), "") << "seed " << seed;
    EXPECT_TRUE(configDifferences(original, back).empty());
    // A second export must repeat the first one exactly, so the text form is stable as well as
    // complete.
    EXPECT_EQ(exportYaml(back), yaml);
  }
}

TEST(TextRoundTrip, CsvGivesBackTheChannelTableAndKeepsTheBase) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    const TKVEData original = asRead(ConfigGenerator(seed).make());
    const std::string csv = exportCsv(original);
    // Into another configuration: its Common Data stays, its channels are replaced.
    TKVEData base = asRead(ConfigGenerator(seed + 1000).make());
    // The base's seeds run from 1001 to 1200 and never meet the original's 1 to 200, so both sides
    // of the import come from different seeds.
    const auto problems = importCsv(csv, base);
    ASSERT_TRUE(problems.empty()) << "seed " << seed << "\n" << problemsOf(problems) << csv;
    TKVEData expected = original;
    expected.commonData = base.commonData;
    expected.systemData.currentChannel = base.systemData.currentChannel;
    expected.directory = base.directory;
    expected.comPort = base.comPort;
    ASSERT_EQ(firstDifferentLine(expected.toText(), base.toText()), "") << "seed " << seed;

    // Into the configuration it came from: the very same file.
    TKVEData same = original;
    ASSERT_TRUE(importCsv(csv, same).empty());
    EXPECT_EQ(same.toText(), original.toText()) << "seed " << seed;
  }
}

TEST(TextRoundTrip, ResetConfigurationIsShortAndComplete) {
  const TKVEData reset;
  const std::string yaml = exportYaml(reset);
  EXPECT_EQ(yaml.substr(0, yaml.find('\n')),
            "# ZQ481V/U configuration as text; \"zq481 import\" makes a data file of it.");
  EXPECT_NE(yaml.find("\nchannels: {}\n"), std::string::npos) << yaml;
  EXPECT_NE(yaml.find("  first_tone_delay: 250msec\n"), std::string::npos);
  EXPECT_NE(yaml.find("  dcs_polarity: Normal\n"), std::string::npos);
  EXPECT_NE(yaml.find("    rx_frequency: 000.00000\n"), std::string::npos);
  // The first line ending sits in the last two characters, so there is no second line.
  EXPECT_EQ(exportCsv(reset).find("\r\n"), exportCsv(reset).size() - 2);  // the header alone
  TKVEData back;
  ASSERT_TRUE(importYaml(yaml, back).empty());
  EXPECT_EQ(back.toText(), reset.toText());
}

}  // namespace
// A damaged file's odd bytes are shown, never passed on: each text stays readable, and import
// refuses what no form can hold.
TEST(TextExport, EscapesBytesNoFormHolds) {
  TKVEData data;
  // A hex escape takes in every hex digit that follows it; the # is not one, so the byte ends at
  // E9.
  std::strcpy(data.commonData.dtmfMemory[0], "1\x7F\xE9#");
  std::strcpy(data.systemData.channel[5].rxFrequency, "145.00000");
  std::strcpy(data.systemData.channel[5].codeSquelchNo, "\x7F\xE9");
  const std::string yaml = exportYaml(data);
  const std::string csv = exportCsv(data);
  EXPECT_NE(yaml.find("0: \"1\\x7f\\xe9#\""), std::string::npos) << yaml;
  EXPECT_NE(yaml.find("code_squelch_no: \"\\x7f\\xe9\""), std::string::npos) << yaml;
  EXPECT_NE(csv.find(",\\x7f\\xe9,"), std::string::npos) << csv;
  // The range test catches high bytes whether char is signed or not: 0xE9 is either negative or
  // above 0x7F. The cast in the message prints it as 233.
  for (const std::string* text : {&yaml, &csv})
    for (char c : *text)
      EXPECT_TRUE(c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F))
          << "byte " << int(static_cast<unsigned char>(c)) << " in\n"
          << *text;
  TKVEData back;
  const auto yamlProblems = importYaml(yaml, back);
  ASSERT_EQ(yamlProblems.size(), 2u);
  // The YAML escape \xe9 names a character, which becomes the two UTF-8 bytes C3 A9 on import, so
  // the message shows two bytes where the data had one.
  EXPECT_EQ(
      yamlProblems[0].text,
      "common dtmf_memory 0: \"1\\x7F\\xC3\\xA9#\" holds byte 0x7F, not a DTMF character (0-9, "
      "A-D, *, # or blank)");
  EXPECT_EQ(importCsv(csv, back).size(), 1u);
}

// A channel table saved again by a spreadsheet with its default settings comes back whole,
// though its codes lost their leading zeros.
TEST(TextRoundTrip, CsvSavedByASpreadsheetGivesBackTheChannelTable) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    // The saved tables belong to the generator's seeds 1 to 4. If ConfigGenerator makes something
    // else of a seed, these files no longer match and must be saved again.
    std::ifstream file(
        std::string(TESSALY_SOURCE_DIR) + "/tests/text/calc/seed" + std::to_string(seed) + ".csv",
        std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // A file that could not be opened gives an empty text and is caught here, before the import.
    ASSERT_FALSE(text.str().empty()) << seed;
    // Guards the sample itself: a table that still has its zeros would not exercise their
    // recovery.
    EXPECT_EQ(text.str().find(",000,"), std::string::npos) << seed << ": no zeros were lost";
    const TKVEData made = asRead(ConfigGenerator(seed).make());
    TKVEData back = made;
    const auto problems = importCsv(text.str(), back);
    EXPECT_EQ(problemsOf(problems), "") << seed;
    DiffScope channels;
    channels.common = false;
    EXPECT_EQ(configDifferences(made, back, channels), std::vector<std::string>()) << seed;
  }
}

}  // namespace tessaly
