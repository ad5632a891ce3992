/*
 * Checks the help text code from a single line up to the shipped file. The first tests give raw
 * lines to parseHelpLine and compare the shown text and the links, and a later one parses a small
 * help text held in a string. The last test loads the real file and walks its topics, so an edit
 * to that file can fail here without a code change.
 */
#include "state/help_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "messages/commands.h"

namespace tessaly {
namespace {

// Columns count in the shown text, where braces and numbers are gone: "See " takes 4, "Open" 4 and
// " or " 4, so the second link starts at 12. Braces without a label and a number, such as {not a
// link} and {x:}, stay in the text and make no link.
TEST(HelpFile, ReferencesBecomeLinksAtTheirShownColumn) {
  const HelpLine l = parseHelpLine("See {Open:11} or {Save As:13}; {not a link} {x:}");
  EXPECT_EQ(l.text, "See Open or Save As; {not a link} {x:}");
  ASSERT_EQ(l.links.size(), 2u);
  EXPECT_EQ(l.links[0].column, 4);
  EXPECT_EQ(l.links[0].length, 4);
  EXPECT_EQ(l.links[0].target, 11);
  EXPECT_EQ(l.links[1].column, 12);
  EXPECT_EQ(l.links[1].target, 13);
}

// A '{' that opens no reference is shown; the '}' after it may still close a later one.
TEST(HelpFile, BracesThatAreNoReferenceAreShownAsTheyAre) {
  struct Case {
    std::string raw, shown;
    std::vector<std::array<int, 3>> links;  // column, length, target
  } cases[] = {
      {"{{{", "{{{", {}},
      {"{a{b:1}", "a{b", {{0, 3, 1}}},
      {"x{:5}", "x{:5}", {}},
      {"{a:1}{b:x}{c:2}", "a{b:x}c", {{0, 1, 1}, {6, 1, 2}}},
      {"{a:99999999999}", "{a:99999999999}", {}},
      {"\xC3\xA9{\xC3\xA9t\xC3\xA9:3}", "\xC3\xA9\xC3\xA9t\xC3\xA9", {{1, 3, 3}}},
      {std::string(20000, '{') + "x:7", std::string(20000, '{') + "x:7", {}},
      {std::string(3, '{') + "x:7}", "{{x", {{0, 3, 7}}},
  };
  // The first '{' before a good ending opens the link and later ones belong to its label, so
  // "{a{b:1}" shows "a{b" with length 3. In "{a:1}{b:x}{c:2}" the middle part stays as text, which
  // puts "c" at column 6. Columns and lengths count characters, not bytes: the accented label is 5
  // bytes long but has length 3.
  for (const Case& c : cases) {
    const HelpLine l = parseHelpLine(c.raw);
    // The message keeps 40 bytes of the raw line, since one case holds 20,000 braces.
    EXPECT_EQ(l.text, c.shown) << c.raw.substr(0, 40);
    std::vector<std::array<int, 3>> links;
    for (const HelpLink& k : l.links) links.push_back({k.column, k.length, k.target});
    EXPECT_EQ(links, c.links) << c.raw.substr(0, 40);
  }
}

TEST(HelpFile, TopicsMayShareATextAndNotesBeforeTheFirstAreSkipped) {
  THelpFile f;
  f.parse(
      "author's note\n.topic 27,28 Serial port\r\nline 1\n\nline 3\n.topic 3 Contents\nx\n\n\n");
  ASSERT_NE(f.topic(27), nullptr);
  // Equal pointers mean both numbers lead to one topic object, not to two equal copies.
  EXPECT_EQ(f.topic(27), f.topic(28));
  EXPECT_EQ(f.topic(27)->title, "Serial port");
  // The blank line between two text lines counts, so the topic has three; blanks are dropped at
  // its end only.
  EXPECT_EQ(f.topic(27)->lines.size(), 3u);
  EXPECT_EQ(f.topic(3)->lines.size(), 1u);  // trailing blank lines dropped
  EXPECT_EQ(f.topic(0), nullptr);
}

// Every context the program can set or follow must have a topic in the shipped file.
TEST(HelpFile, TheShippedFileHasATopicForEveryContext) {
  THelpFile f;
  ASSERT_TRUE(f.load(ZQ481_HELP_FILE));
  const int contexts[] = {hcContents,
                          hcFileMenu,
                          hcEditMenu,
                          hcTransferMenu,
                          hcOptionsMenu,
                          hcHelpMenu,
                          hcNew,
                          hcOpen,
                          hcSave,
                          hcSaveAs,
                          hcDelete,
                          hcPrint,
                          hcExit,
                          hcCommonData,
                          hcSystemData,
                          hcCopyChannel,
                          hcJumpChannel,
                          hcProgramToRadio,
                          hcReadFromRadio,
                          hcComPort,
                          hcCom1,
                          hcCom2,
                          hcCom3,
                          hcCom4,
                          hcDefaultSetting,
                          hcDefaultDirectory,
                          hcHelpContents,
                          hcHelpUsage,
                          hcAbout,
                          hcCommonForm,
                          hcCloningForm,
                          hcSystemForm,
                          hcOptionalForm,
                          hcUsageOfHelp};
  for (int c : contexts) EXPECT_NE(f.topic(c), nullptr) << "no topic " << c;
  // This walks the contexts found in the file, not the list above, so a topic missing from that
  // list still has its line widths and link targets checked.
  for (int c : f.contexts())
    for (const HelpLine& l : f.topic(c)->lines) {
      EXPECT_LE(displayLength(l.text), 68) << "topic " << c << ": " << l.text;
      for (const HelpLink& link : l.links)
        EXPECT_NE(f.topic(link.target), nullptr) << "topic " << c << " links to " << link.target;
    }
}

}  // namespace
}  // namespace tessaly
