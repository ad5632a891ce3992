#pragma once
// One print run of the Print command: wait for the printer, send the report, finish the job.
#include <functional>

#include "data/kve_data.h"
#include "report/printer_sink.h"

namespace tessaly {

enum class PrintJobResult {
  printed,    // the whole report reached the printer
  cancelled,  // the printer was not ready and the user gave up; nothing was sent
  abandoned,  // output failed part way or was stopped; what was sent stays
  refused,    // the spooler turned the job down (the sink's message says why)
};

// Drives a started sink until it is no longer sending and returns its state.
using SinkDriver = std::function<SinkState(PrinterSink&)>;
// Waits in the sink itself until the job is over (for the batch jobs).
SinkState sendToEnd(PrinterSink& sink);

// retry is asked each time the printer is not ready (before the first line only) and answers
// whether to test it again. Channel numbers as for printReport; a range outside 0..99 sends
// nothing and counts as abandoned.
PrintJobResult runPrintJob(PrinterSink& sink, const std::function<bool()>& retry,
                           const TKVEData& data, bool printCommon, bool printSystem, int first,
                           int last, const SinkDriver& drive = sendToEnd);

}  // namespace tessaly
