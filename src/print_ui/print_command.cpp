/*
 * Takes the user from the Print form to the finished job. printCommand settles the choices and
 * builds the system printer; printToPrinter runs the job on whatever sink it is given, supplying
 * the retry question and the printing box as callbacks, and reports every outcome but success.
 */
#include "print_ui/print_command.h"

#include "messages/commands.h"
#include "print_ui/device_error_prompt.h"
#include "ui/message_box.h"
#include "print_ui/print_form.h"
#include "print_ui/printing_box.h"
#include "messages/print_messages.h"
#include "report/system_printer.h"

namespace tessaly {

void printCommand(finalcut::FWidget* parent, PrintOptions& options, const TKVEData& data,
                  const std::string& prnPath) {
  // The form works on a copy, so leaving it without OK keeps the earlier choices.
  PrintOptions chosen = options;
  {
    // The inner block destroys the form before printing starts, so later boxes do not open over
    // it.
    TPrintForm form{parent, kPrintTitle, 16, 5, 64, 17};
    form.setData(chosen);
    if (form.execute() != cmOK) return;
    form.getData(chosen);
  }
  options = chosen;
  const PrintSelection selection = printSelection(options);
  if (!selection.any()) return;
  SystemPrinter printer{prnPath};
  printToPrinter(parent, printer, data, selection);
}

PrintJobResult printToPrinter(finalcut::FWidget* parent, PrinterSink& sink, const TKVEData& data,
                              const PrintSelection& selection) {
  const PrintJobResult r = runPrintJob(
      sink, [parent] { return askDeviceRetry(parent); }, data, selection.common, selection.system,
      selection.first, selection.last,
      [parent](PrinterSink& s) { return sendWithPrintingBox(parent, s); });
  // Only a refusal carries the sink's own reason, so the sink must still exist here.
  if (r == PrintJobResult::refused)
    titledMessageBox(kPrintRefused + sink.message(), mfInformation | mfOKButton, kPrintTitle);
  else if (r == PrintJobResult::cancelled)
    titledMessageBox(kPrintCancelled, mfInformation | mfOKButton, kPrintTitle);
  else if (r != PrintJobResult::printed)
    titledMessageBox(kPrintStopped, mfInformation | mfOKButton, kPrintTitle);
  return r;
}

}  // namespace tessaly
