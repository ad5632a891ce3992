#include "report/print_job.h"

#include "report/print_report.h"

namespace tessaly {

PrintJobResult runPrintJob(PrinterSink& sink, const std::function<bool()>& retry,
                           const TKVEData& data, bool printCommon, bool printSystem, int first,
                           int last) {
  if (!printCommon && !printSystem) return PrintJobResult::printed;
  auto inRange = [](int n) { return n >= 0 && n < kChannelCount; };
  if (printSystem && !(inRange(first) && inRange(last))) return PrintJobResult::abandoned;
  while (!sink.ready())
    if (!retry()) return PrintJobResult::cancelled;
  const ReportResult r = printReport(sink.stream(), data, printCommon, printSystem, first, last);
  const bool closed = sink.close();
  return r == ReportResult::complete && closed ? PrintJobResult::printed
                                               : PrintJobResult::abandoned;
}

}  // namespace tessaly
