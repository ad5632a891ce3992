/*
 * Carries one print run from the choices to a result. The selection is checked before the printer
 * is touched, the report is built in memory once the sink is ready, and the driver then moves the
 * started sink along until its final state can be translated.
 */
#include "report/print_job.h"

#include <sstream>

#include "report/print_report.h"

namespace tessaly {

SinkState sendToEnd(PrinterSink& sink) {
  SinkState s;
  while ((s = sink.send(-1)) == SinkState::sending) {}
  return s;
}

PrintJobResult runPrintJob(PrinterSink& sink, const std::function<bool()>& retry,
                           const TKVEData& data, bool printCommon, bool printSystem, int first,
                           int last, const SinkDriver& drive) {
  // Nothing chosen counts as printed, without asking for the printer.
  if (!printCommon && !printSystem) return PrintJobResult::printed;
  auto inRange = [](int n) { return n >= 0 && n < kChannelCount; };
  if (printSystem && !(inRange(first) && inRange(last))) return PrintJobResult::abandoned;
  while (!sink.ready())
    if (!retry()) return PrintJobResult::cancelled;
  // Made whole first, so that a printer that is slow to take it never holds the report up.
  std::ostringstream report;
  if (printReport(report, data, printCommon, printSystem, first, last) != ReportResult::complete) {
    sink.stop();
    return PrintJobResult::abandoned;
  }
  sink.start(report.str());
  switch (drive(sink)) {
    case SinkState::done:
      return PrintJobResult::printed;
    case SinkState::refused:
      return PrintJobResult::refused;
    case SinkState::sending:
      // The driver came back too early; the job must not run on after its result has been
      // reported.
      sink.stop();
      return PrintJobResult::abandoned;
    case SinkState::failed:
      break;
  }
  return PrintJobResult::abandoned;
}

}  // namespace tessaly
