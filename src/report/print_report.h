#pragma once
// The printed report of a configuration: fixed 80-column pages for a line printer, lines ended
// with CR LF, a form feed after every page. Pure: it only writes to the stream it is given.
#include <ostream>

#include "data/kve_data.h"

namespace tessaly {

enum class ReportResult {
  complete,   // every byte was handed to the stream
  abandoned,  // the stream failed; nothing was written after the failing line
  badRange,   // a channel number outside 0..99; nothing was written
};

// Pages of a report: one for Common Data, one per two channels of the range (either order).
int reportPageCount(bool printCommon, bool printSystem, int first, int last);

// The whole report. With printSystem, first and last may come in either order; both must lie in
// 0..99. The stream is flushed and checked after every line end.
ReportResult printReport(std::ostream& out, const TKVEData& data, bool printCommon,
                         bool printSystem, int first, int last);

// The parts of a page. Each returns false as soon as the stream has failed (and then writes no
// further line).
bool printPageHeader(std::ostream& out, const TKVEData& data, int page, int pageCount);
bool printCommonData(std::ostream& out, const TKVEData& data);
bool printChannel(std::ostream& out, const TKVEData& data,
                  int n);  // false also for n outside 0..99

}  // namespace tessaly
