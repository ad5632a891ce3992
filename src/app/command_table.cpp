/*
 * Holds the menus as one constant table and answers lookups in it by command number or by help
 * context. Both lookups scan from the top and the first matching row wins. Other code can walk the
 * same rows through MenuCommands, whose begin() and end() expose the otherwise private array.
 */
#include "app/command_table.h"

#include <iterator>

#include "messages/commands.h"

namespace tessaly {
namespace {

// Row order carries the structure: a title row, with command 0 and no hint, comes before the items
// of its menu, and a row with null text stands between groups of items. Moving a row past a title
// therefore puts it under another menu.
const MenuCommand kTable[] = {
    {"File(&F)", 0, hcFileMenu, 0, false, nullptr},
    {"New(&N)", cmNew, hcNew, hcNew, false, "Making a new KVE data."},
    {"Open(&O)...", cmOpen, hcOpen, hcOpen, false, "Opening the previously existing KVE data."},
    {"Save(&S)", cmSave, hcSave, hcSave, false, "Saving the KVE data that you are now editing."},
    {"Save As(&A)...", cmSaveAs, hcSaveAs, hcSaveAs, false,
     "Saving the editing KVE data by another name."},
    {"Delete(&D)", cmDelete, hcDelete, hcDelete, false,
     "Deleting the KVE data which exists previously."},
    {nullptr, 0, 0, 0, false, nullptr},
    {"Print(&P)", cmPrint, hcPrint, hcPrint, true,
     "Printing out the KVE data which is now being edited."},
    {nullptr, 0, 0, 0, false, nullptr},
    {"Exit(&X)     Alt-X", cmQuit, hcExit, 0, false, "Ending KVE."},
    {"Edit(&E)", 0, hcEditMenu, 0, false, nullptr},
    {"Common Data(&C)", cmCommonData, hcCommonData, hcCommonData, true, "Editing Common Data."},
    {"System Data(&S)", cmSystemData, hcSystemData, hcSystemData, true, "Editing System Data."},
    {"Transfer(&T)", 0, hcTransferMenu, 0, false, nullptr},
    {"Program to Radio(&P)", cmProgramToRadio, hcProgramToRadio, hcProgramToRadio, true,
     "Writing in KVE data to radio."},
    {"Read from Radio(&R)", cmReadFromRadio, hcReadFromRadio, hcReadFromRadio, true,
     "Reading out radio data to KVE."},
    {"Options(&O)", 0, hcOptionsMenu, 0, false, nullptr},
    // The four ports run under one context.
    {"COM 1(&1)", cmCom1, hcCom1, hcComPort, false, "Selecting serial port."},
    {"COM 2(&2)", cmCom2, hcCom2, hcComPort, false, "Selecting serial port."},
    {"COM 3(&3)", cmCom3, hcCom3, hcComPort, false, "Selecting serial port."},
    {"COM 4(&4)", cmCom4, hcCom4, hcComPort, false, "Selecting serial port."},
    {"Default Setting(&S)", cmDefaultSetting, hcDefaultSetting, hcDefaultSetting, false,
     "Saving this KVE information as default set up."},
    {"Default Directory(&D)", cmDefaultDirectory, hcDefaultDirectory, hcDefaultDirectory, false,
     "Changing the directory."},
    {"Help(&H)", 0, hcHelpMenu, 0, false, nullptr},
    {"Contents(&C)", cmHelpContents, hcHelpContents, 0, false,
     "Showing the help of table of contents."},
    {"Usage of Help(&U)", cmHelpUsage, hcHelpUsage, 0, false,
     "Showing the \"help\" of how to use the \"help\"."},
    {nullptr, 0, 0, 0, false, nullptr},
    {"About KVE Version(&A)...", cmAbout, hcAbout, hcAbout, false,
     "Showing the version information."},
};

}  // namespace

const MenuCommand* MenuCommands::begin() const { return std::begin(kTable); }
// The end follows from the array's own size, so a new row needs no count changed elsewhere.
const MenuCommand* MenuCommands::end() const { return std::end(kTable); }

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed. An unknown command gives null, which callers have to check for.
const MenuCommand* findMenuCommand(int command) {
  // Titles and separators all carry command 0; without this test, 0 would find the File title.
  if (command == 0) return nullptr;
  for (const MenuCommand& row : kTable)
    if (row.command == command) return &row;
  return nullptr;
}

// For example, hcNew gives "Making a new KVE data.", while hcFileMenu meets its title row, finds
// no hint there and ends with an empty string. The hint test also keeps a null pointer from being
// turned into a std::string.
std::string menuHint(int helpContext) {
  if (helpContext == hcNoContext) return {};
  for (const MenuCommand& row : kTable)
    if (row.helpContext == helpContext && row.hint) return row.hint;
  return {};
}

}  // namespace tessaly
