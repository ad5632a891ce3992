/*
 * Tests the help parser on small strings, then checks the shipped help file with the same lookups.
 * The first two tests fix what a parsed line and a topic look like. The last one relies on that to
 * follow the links of the loaded file and measure its lines.
 */
#include "state/help_file.h"

#include <gtest/gtest.h>

#include "state/commands.h"

namespace tessaly {
namespace {

TEST(HelpFile, ReferencesBecomeLinksAtTheirShownColumn) {
  const HelpLine l = parseHelpLine("See {Open:11} or {Save As:13}; {not a link} {x:}");
  // Braces without a number after a colon stay in the text as written.
  EXPECT_EQ(l.text, "See Open or Save As; {not a link} {x:}");
  ASSERT_EQ(l.links.size(), 2u);
  EXPECT_EQ(l.links[0].column, 4);
  EXPECT_EQ(l.links[0].length, 4);
  EXPECT_EQ(l.links[0].target, 11);
  // Columns count from 0 in the shown text: "See Open or " is 12 characters, although the brace
  // stands at 17 in the source.
  EXPECT_EQ(l.links[1].column, 12);
  EXPECT_EQ(l.links[1].target, 13);
}

TEST(HelpFile, TopicsMayShareATextAndNotesBeforeTheFirstAreSkipped) {
  THelpFile f;
  f.parse(
      "author's note\n.topic 27,28 Serial port\r\nline 1\n\nline 3\n.topic 3 Contents\nx\n\n\n");
  ASSERT_NE(f.topic(27), nullptr);
  // Compares pointers: both numbers must give the same topic object, not two equal copies.
  EXPECT_EQ(f.topic(27), f.topic(28));
  // The header line ends in \r\n, and the \r must not stay in the title.
  EXPECT_EQ(f.topic(27)->title, "Serial port");
  // The blank line between two text lines counts.
  EXPECT_EQ(f.topic(27)->lines.size(), 3u);
  EXPECT_EQ(f.topic(3)->lines.size(), 1u);  // trailing blank lines dropped
  EXPECT_EQ(f.topic(0), nullptr);
}

// Every context the program can set or follow must have a topic in the shipped file.
TEST(HelpFile, TheShippedFileHasATopicForEveryContext) {
  THelpFile f;
  ASSERT_TRUE(f.load(ZQ481_HELP_FILE));
  // Kept by hand: a new context is checked only once it is added here.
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
  // Goes by the file's own contexts, so topics outside the list above are checked too.
  for (int c : f.contexts())
    for (const HelpLine& l : f.topic(c)->lines) {
      // Measured without link markup: 68 passes, 69 fails.
      EXPECT_LE(displayLength(l.text), 68) << "topic " << c << ": " << l.text;
      for (const HelpLink& link : l.links)
        EXPECT_NE(f.topic(link.target), nullptr) << "topic " << c << " links to " << link.target;
    }
}

}  // namespace
}  // namespace tessaly
