#pragma once
// Command numbers and help contexts. The numbers are part of the program's contract: menu items,
// buttons and controls carry them, and the help file is indexed by the contexts.

namespace tessaly {

enum Command : int {
  cmValid = 0,
  cmQuit = 1,
  cmHelp = 9,
  cmOK = 10,
  cmCancel = 11,
  cmYes = 12,
  cmNo = 13,

  cmHelpContents = 100,
  cmHelpUsage = 101,
  cmAbout = 102,
  cmNew = 110,
  cmOpen = 111,
  cmSave = 112,
  cmSaveAs = 113,
  cmDelete = 114,
  cmPrint = 115,
  cmCommonData = 120,
  cmCloning = 121,
  cmSystemData = 122,
  cmProgramToRadio = 130,
  cmReadFromRadio = 131,
  cmCom1 = 140,
  cmCom2 = 141,
  cmCom3 = 142,
  cmCom4 = 143,
  cmDefaultSetting = 144,
  cmDefaultDirectory = 145,

  // The System Data form's buttons.
  cmFeature = 123,
  cmDeleteChannel = 124,
  cmCopyChannel = 125,
  cmJumpChannel = 126,
  cmNextChannel = 127,
  cmPrevChannel = 128,

  // Posted by the forms' selectors when they change, and by the forms to themselves for the
  // check of a field that was left. The System Data and Cloning Channel forms share the ones
  // that mean the same in both.
  cmRxToneTypeChanged = 180,
  cmTxToneTypeChanged = 181,
  cmRxStepChanged = 182,
  cmTxStepChanged = 183,
  cmAniChanged = 185,
  cmSelectiveCallChanged = 186,
  cmOtakChanged = 187,  // nothing acts on it
  cmCheckOtakCode = 192,
  cmCheckChannelField = 193,
  cmCheckCodeSquelch = 194,
  cmRfIfChanged = 195,
  cmChannelSeparationChanged = 196,

  cmCheckBoxesPressed = 197,
  cmRadioButtonsPressed = 198,
  cmTransferStep = 199,

  // The file dialog's action buttons: what closed it.
  cmFileOpen = 1001,
  cmFileReplace = 1002,
  cmFileClear = 1003,
  // The Change Directory dialog's own buttons.
  cmChDir = 1004,
  cmRevert = 1005,
};

enum HelpContext : int {
  hcNoContext = 0,
  hcContents = 3,
  hcFileMenu = 5,
  hcEditMenu = 6,
  hcTransferMenu = 7,
  hcOptionsMenu = 8,
  hcHelpMenu = 9,
  hcNew = 10,
  hcOpen = 11,
  hcSave = 12,
  hcSaveAs = 13,
  hcDelete = 14,
  hcPrint = 15,
  hcExit = 16,
  hcCommonData = 18,
  hcSystemData = 20,
  hcCopyChannel = 22,
  hcJumpChannel = 23,
  hcProgramToRadio = 24,
  hcReadFromRadio = 25,
  hcComPort = 26,
  hcCom1 = 27,
  hcCom2 = 28,
  hcCom3 = 29,
  hcCom4 = 30,
  hcDefaultSetting = 31,
  hcDefaultDirectory = 32,
  hcHelpContents = 33,
  hcHelpUsage = 34,
  hcAbout = 35,
  hcCommonForm = 36,
  hcCloningForm = 37,
  hcSystemForm = 38,
  hcOptionalForm = 39,
  hcUsageOfHelp = 40,
};

}  // namespace tessaly
