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
// Why the port failed, on a line of its own after kPortProblem where the driver can tell (the
// message box shows 35 columns).
constexpr const char kPortNoDevice[] = "The port's device does not exist.";
constexpr const char kPortBusy[] = "Another program is using the port.";
constexpr const char kPortPermission[] = "No permission to use the device.";
constexpr const char kPortNotTerminal[] = "The device is not a serial line.";
constexpr const char kPortSettingsRefused[] = "The port refused the line settings.";
constexpr const char kPortVanished[] = "The port's device went away.";
// Busy, when the holder is known: the port ("COM1 (/dev/ttyUSB0)"), the program, its pid. A
// holder whose name cannot be seen is kPortUnknownHolder.
constexpr const char kPortInUseFormat[] = "%s is in use by %s (pid %d); close it and try again.";
constexpr const char kPortUnknownHolder[] = "another program";
constexpr const char kWriteFailed[] = "Failed to write in. Try again.";  // Warning
constexpr const char kReadFailed[] = "Failed to read out. Try again.";   // Warning
constexpr const char kConvertNG[] = "Convert NG!";                       // Warning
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

// The safety net around the transfers: read-back, backups, exchange log.
constexpr const char kVerifying[] = "Reading back to verify.";
constexpr const char kVerified[] = "Verified: the radio holds what was written.";
// Caution; %04X the first differing block, %d how many differ, %s "block differs"/"blocks differ".
constexpr const char kVerifyFailedFormat[] =
    "Verify failed at block %04X\n(%d %s).\nThe radio may hold a damaged\n"
    "configuration; write it again.";
// Caution: the radio took the write but did not answer the read-back.
constexpr const char kNotVerified[] =
    "The configuration was written\nbut could not be verified:\nthe radio did not answer the\n"
    "read-back. Put it in clone mode\nagain and read it to check.";
// The batch job's words for the same, followed by the data file's name.
constexpr const char kNotVerifiedBatch[] =
    "written; not verified: put the radio in clone mode again and run zq481 verify ";
// Caution, once after a transfer; followed by the reason.
constexpr const char kBackupFailed[] = "The backup of what the radio\nheld was not saved:\n";
// The last line of a transfer's exchange log when the user stopped it.
constexpr const char kDiscontinued[] = "Discontinued.";
constexpr const char kReadBackDiscontinued[] = "Written; the read-back was discontinued.";
// Warning at the start of a transfer; followed by the file and the reason.
constexpr const char kLogCannotOpen[] = "The exchange log cannot be opened:\n";
// Once, when a write to the exchange log failed (the transfer went on): the batch job's line
// ("the exchange log FILE was cut: File too large"), and the Caution box, followed by the file
// and the reason.
constexpr const char kLogCutFormat[] = "the exchange log %s was cut: %s";
constexpr const char kLogCut[] = "The exchange log was cut:\n";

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
constexpr const char kPortListBusy[] = "busy: held by another program";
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

// An input line's picture that cannot be matched: the picture follows.
constexpr const char kPictureFormatError[] = "Error in picture format.\n ";
constexpr const char kSameChannel[] = "You are copying same data. Unable copy";  // Warning
// The range a number line takes; printf formats for its whole and its decimal numbers.
constexpr const char kNumberRangeWhole[] = "Number must be from %ld to %ld.";
constexpr const char kNumberRangeDecimal[] = "Number must be from %g to %g.";

// File and directory dialogs (error boxes).
constexpr const char kInvalidDriveOrDirectory[] = "Invalid drive or directory.";
constexpr const char kInvalidFileName[] = "Invalid file name.";
constexpr const char kInvalidDirectory[] = "Invalid directory.";

// Help.
constexpr const char kTitleHelp[] = "Help";
constexpr const char kTitleHelpTopic[] = "Help - ";  // followed by the topic's title
constexpr const char kNoHelp[] = "No help available in this context.";
// A help line: the braces mark a reference to topic 3.
constexpr const char kSeeContents[] = "See the {table of contents:3}.";
constexpr const char kHelpKeys[] = "Tab next reference  Enter follow  Backspace back  Esc close";

// The progress window's own end, when no transfer runs in it.
constexpr const char kEndProgress[] = "end progress";  // Caution

// Printer.
constexpr const char kDeviceAccessError[] = "Device access error";

// The program's name and version (About box, batch --version).
constexpr const char kProgramName[] = "ZQ481V/U Tessaly";
constexpr const char kVersion[] = "Version 1.00";

// Batch jobs: what goes wrong beside the texts above, on standard error after "zq481: ".
constexpr const char kStandardOutput[] = "standard output";
constexpr const char kStandardInput[] = "standard input";
constexpr const char kScreenNeedsTerminal[] =
    "the full-screen program needs a terminal; 'zq481 --help' lists the batch commands";
constexpr const char kStandardInputPrompts[] =
    "standard input (-) answers the prompts of --roster and --repeat: name the file";
constexpr const char kStandardInputOnce[] = "standard input (-) is read once: give it for one file";
constexpr const char kPrinter[] = "printer";
constexpr const char kReportNotWhole[] = "the report was not printed whole";
// A radio image's size, then the file's ("2047 bytes", "longer").
constexpr const char kNotAnImage[] =
    "not a radio memory image: an image is %d bytes, this file is %s";
// Why a file did not open, in parentheses after kCannotOpenFile (else the system's words).
constexpr const char kIsDirectory[] = "is a directory";
constexpr const char kIsWriteProtected[] = "is write-protected";
constexpr const char kFolderWriteProtected[] = "its folder is write-protected";
constexpr const char kNotRegularFile[] = "is not a regular file";
// import given a data file.
constexpr const char kImportGotDataFile[] =
    "is a data file; import reads a YAML or CSV text (zq481 export makes one)";
// export given an output that would take a data file's place; after "zq481: -o: NAME: ".
constexpr const char kExportOverInput[] = "is the data file being exported; name another output";
constexpr const char kExportToDataName[] =
    "a .DAT name is kept for data files; export writes text (.yaml, .csv)";
constexpr const char kInterrupted[] = "Interrupted.";
constexpr const char kNotSavedInterrupted[] = "Interrupted; the file was not saved.";
constexpr const char kWriteInterrupted[] =
    "Interrupted; the radio holds a partly written configuration.";
constexpr const char kReadBackInterrupted[] =
    "Interrupted during the read-back; written, not verified.";
// Why a data file did not read, after the message the screen shows.
constexpr const char kDetailUnreadable[] =
    "a header or trailer line is missing, or a line cannot be read";
constexpr const char kDetailDamaged[] =
    "the records are damaged or the last line is not recognised";
constexpr const char kDetailWrongModel[] = "the first line names no known model and version";

// A stop from outside (kill, hang-up) found edits not saved: on standard error after "zq481: ",
// once the terminal is given back, followed by the file they went to or why none could be made.
constexpr const char kRecoveredIn[] = "unsaved changes saved in ";
constexpr const char kNotRecovered[] = "unsaved changes lost; no file could be written: ";

// Captions.
constexpr const char kCaptionNew[] = "*NEW";
constexpr const char kCaptionDefault[] = "*DEFAULT";
constexpr const char kCaptionRead[] = "*READ";

// The terminal is too small for the program's screen: the size it has (columns x rows).
constexpr const char kScreenTooSmall[] =
    "Tessaly needs a terminal of at least 80 x 25 characters; this one is %d x %d. Please "
    "enlarge it.";

}  // namespace tessaly::msg
