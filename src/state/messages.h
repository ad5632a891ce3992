#pragma once
// Every message text the program shows, in one place. The texts are the program's own and are
// used exactly as they stand; the titles are given beside the first user of each text.
namespace tessaly::msg {

// Titles.
constexpr const char kCaution[] = "Caution";
constexpr const char kWarning[] = "Warning";
constexpr const char kAttention[] = "Attention";
constexpr const char kTitleNew[] = "New";
constexpr const char kTitleSave[] = "Save";
constexpr const char kTitleSaveAs[] = "SaveAs";

// File commands (confirmation boxes: OK, Cancel and Help).
constexpr const char kDeleteEditingData[] = "Deleting the Editing data. Agree?";
constexpr const char kOverwriteFile[] = "Writing on to the previously existing file.";
constexpr const char kUnusableFile[] = "Unusable file. Model/Version dose not correspond.";
constexpr const char kCannotOpenFile[] = "Unable to open file.";
constexpr const char kCannotReadFile[] = "Unable to read out file.";
constexpr const char kCannotWriteFile[] = "Unable to write in file.";
constexpr const char kCannotDeleteFile[] = "Unable to delete file.";

// Transfers.
constexpr const char kStopProcessing[] =
    "Yet processing has not completed.\nIs processing discontinued?";  // OK/Cancel, Caution
constexpr const char kPortProblem[] =
    "There is problem with the communication port.\nUnable to transfer data.";  // Warning
constexpr const char kWriteFailed[] = "Failed to write in. Try again.";         // Warning
constexpr const char kReadFailed[] = "Failed to read out. Try again.";          // Warning
constexpr const char kConvertNG[] = "Convert NG!";                              // Warning
constexpr const char kWriteInstructions[] =
    "1.Connect the KVE cable.\nThe full key version:\n"
    "  Press the [MONI]+[LAMP]keys down while turning on the radio.\nThe simple key version:\n"
    "  Press the [MONI]+[SCAN]keys down while turning on the radio.\n"
    "2.Writing in data will start when you select [OK].";
constexpr const char kReadInstructions[] =
    "1.Connect the KVE cable.\nThe full key version:\n"
    "  Press the [MONI]+[LAMP]keys down while turning on the radio.\nThe simple key version:\n"
    "  Press the [MONI]+[SCAN]keys down while turning on the radio.\n"
    "2.Reading out data will start when you select [OK].";
constexpr const char kWriting[] = "Writing in data.";
constexpr const char kReading[] = "Reading out data.";
constexpr const char kWriteDone[] = "Completed writing in.";
// The transfer window asks this at the end of a write; the batch job says only the above.
constexpr const char kWriteDoneAnother[] = "Completed writing in.\n Write in another radio?";
constexpr const char kReadDone[] = "Completed reading out.";

// Radio image.
constexpr const char kCloningRxNotSet[] =
    "Cloning RX Frequency is no set up.\nSet up RX Frequency of the cloning channel.";  // Warning
constexpr const char kOutOfMemory[] = "Out of memory.";                                 // Warning

// Forms and controls.
constexpr const char kWrongFrequency[] =
    "The frequency you set up is wrong.\nSet up within the range of\n100.0000 - 519.9950MHz,\n"
    "corresponding to frequency of Channel Step.";  // Warning
constexpr const char kInvalidChannel[] =
    "This channel is invalid.\nSet up the RX Frequency.";  // Caution or Warning
constexpr const char kNeedCodeSquelch[] =
    "Unable to set up.\nSet up the Selective Call Type to the Code Squelch.";  // Caution
constexpr const char kAniBlocksCodeSquelch[] =
    "ANI Transmit Sequence is set up.\nImpossible to use the Code Squelch.";  // Warning
constexpr const char kDcsPolarityChange[] =
    "You are about to change the data of system.\n"
    "When you do so, you might not be able to receive DCS.\nDo you still want to change?\n";
// OK/Cancel, Attention
constexpr const char kOtakCodeLength[] =
    "Over the Air Kill Code must be set up by 8 digits.";  // Caution
constexpr const char kOtakCodeMissing[] =
    "Over the Air Kill Code is not set up.\nSet the Code to use the Over the Air Kill.";  // Caution

// The serial port list: each port's state, and what to do about it.
constexpr const char kPortFree[] = "free";
constexpr const char kPortBusy[] = "busy: held by another program";
constexpr const char kPortBusyFix[] = "close that program first, or use another port";
constexpr const char kPortBrltty[] = "not openable: claimed by brltty, the braille display driver";
constexpr const char kPortBrlttyFix[] =
    "without a braille display: sudo apt remove brltty, then plug the adapter in again";
constexpr const char kPortNotInGroup[] = "not openable: you are not in the group ";
constexpr const char kPortNotInGroupFix[] = "sudo usermod -aG %s $USER, then log out and in again";
constexpr const char kPortGroupPending[] =
    "not openable: this session began before you were added to the group ";
constexpr const char kPortGroupPendingFix[] = "log out and in again";
constexpr const char kPortNoPermission[] = "not openable: permission denied";
constexpr const char kPortNoPermissionFix[] = "ls -l %s shows who may open it";
constexpr const char kPortUnavailable[] = "not openable: ";
constexpr const char kPortMissing[] = "not there";
constexpr const char kPortMissingFix[] = "plug the adapter in, or correct %s in %s";
constexpr const char kPortRadioAnswers[] = "a radio in clone mode answers";
constexpr const char kPortNoAnswer[] =
    "no answer to the handshake (no radio, radio not in clone mode, or no cable)";
constexpr const char kPortNotProbed[] = "not probed: the port did not open";
constexpr const char kNoPorts[] = "No serial ports found.";

// Printer.
constexpr const char kDeviceAccessError[] = "Device access error";

// The program's name and version (About box, batch --version).
constexpr const char kProgramName[] = "ZQ481V/U Tessaly";
constexpr const char kVersion[] = "Version 1.00";

// Captions.
constexpr const char kCaptionNew[] = "*NEW";
constexpr const char kCaptionDefault[] = "*DEFAULT";
constexpr const char kCaptionRead[] = "*READ";

// The terminal is too small for the program's screen.
constexpr const char kScreenTooSmall[] =
    "Tessaly needs a terminal of at least 80 x 25 characters. Please enlarge it.";

}  // namespace tessaly::msg
