#include "app/command_table.h"

#include <gtest/gtest.h>

#include <set>

#include "messages/commands.h"

namespace tessaly {
namespace {

// A row copied and not fully edited would give one command two items, or an item no hint.
TEST(CommandTable, EachCommandHasOneItemWithItsOwnHintAndContext) {
  std::set<int> commands, contexts;
  int items = 0;
  for (const MenuCommand& row : menuCommands()) {
    if (!row.text || row.command == 0) continue;
    ++items;
    EXPECT_TRUE(commands.insert(row.command).second) << row.text;
    EXPECT_TRUE(contexts.insert(row.helpContext).second) << row.text;
    ASSERT_NE(row.hint, nullptr) << row.text;
    EXPECT_EQ(menuHint(row.helpContext), row.hint);
    EXPECT_EQ(findMenuCommand(row.command), &row);
    // Exit and the two help commands are run by the dispatcher itself.
    const bool own =
        row.command == cmQuit || row.command == cmHelpContents || row.command == cmHelpUsage;
    EXPECT_EQ(row.runContext == hcNoContext, own) << row.text;
  }
  EXPECT_EQ(items, 20);
  EXPECT_EQ(findMenuCommand(cmHelp), nullptr);  // F1 has no item
  EXPECT_EQ(menuHint(hcComPort), "");
  EXPECT_EQ(menuHint(hcNoContext), "");
}

}  // namespace
}  // namespace tessaly
