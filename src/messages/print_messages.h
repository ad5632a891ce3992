#pragma once
// Texts the Print command shows.

namespace tessaly {

constexpr const char kPrintTitle[] = "Print";
constexpr const char kRetryCancelKeys[] = "~Enter~ Retry  ~Esc~ Cancel";
constexpr const char kPrintRefused[] = "The printer refused the job: ";  // + the spooler's reason
// The batch print found neither PRN= nor lp.
constexpr const char kNoSpooler[] =
    "lp (the cups-client package) is not installed; PRN= in zq481.INI or -o FILE prints to a "
    "file";
constexpr const char kPrintingHint[] = "Printing...";
constexpr const char kPrintingStatus[] = "Printing...  Esc stops the job";
constexpr const char kNothingToPrint[] = "Nothing is selected to print.";
constexpr const char kPrintStopped[] = "Printing stopped.\nPages already sent stay printed.";
// Given up at the printer prompt, before the first byte.
constexpr const char kPrintCancelled[] = "Printing cancelled.\nNothing was printed.";

}  // namespace tessaly
