#pragma once
// The Print command: the Print form on the last confirmed choices, then the report of the
// configuration to the printer. The caller marks a form as open while it runs.
#include <final/final.h>

#include <string>

#include "data/kve_data.h"
#include "report/print_job.h"
#include "report/print_options.h"
#include "report/printer_sink.h"

namespace tessaly {

// options is written back only when the form closes with OK. prnPath: the settings file's
// printer (empty: the system's print service).
void printCommand(finalcut::FWidget* parent, PrintOptions& options, const TKVEData& data,
                  const std::string& prnPath);

// The print run once the choices are made: asks Retry/Cancel while the printer cannot be
// reached, and tells the user when the run stopped short.
PrintJobResult printToPrinter(finalcut::FWidget* parent, PrinterSink& sink, const TKVEData& data,
                              const PrintSelection& selection);

}  // namespace tessaly
