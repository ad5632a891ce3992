/*
 * Builds and parses the text of a production record; opening the file and appending to it are left
 * to the caller. Writing and reading share one list of header fields, so a header made here is
 * recognized here. Reading checks the CSV form, then the header, and only then gathers finished
 * units.
 */
#include "cli/production_record.h"

#include <ctime>

#include "text/csv.h"

namespace tessaly {
namespace {

const std::vector<std::string>& headerFields() {
  static const std::vector<std::string> fields = {"time",   "unit",   "port",
                                                  "result", "values", "backup"};
  return fields;
}

}  // namespace

std::string recordHeader() { return csvRecord(headerFields()); }

std::string recordLine(const RecordLine& l) {
  return csvRecord({l.time, l.unit, l.port, l.result, l.values, l.backup});
}

RecordRead readRecord(const std::string& text, bool verify) {
  RecordRead read;
  const CsvTable table = readCsv(text);
  if (table.errorLine) {
    read.ok = false;
    read.error = "line " + std::to_string(table.errorLine) + ": " + table.error;
    return read;
  }
  if (table.records.empty()) return read;
  if (table.records.front().fields != headerFields()) {
    read.ok = false;
    read.error = "is not a record of zq481 write: its first line is not \"" +
                 recordHeader().substr(0, recordHeader().size() - 2) + "\"";
    return read;
  }
  for (std::size_t i = 1; i < table.records.size(); i++) {
    const std::vector<std::string>& f = table.records[i].fields;
    read.lines++;
    // A row too short to hold a result counts as a line but finishes no unit.
    if (f.size() < 4) continue;
    // One good line is enough: "failed: ..." followed by "verified" is done. With verify set,
    // "written" alone leaves the unit due.
    if (f[3] == "verified" || (!verify && f[3] == "written")) read.done.insert(f[1]);
  }
  return read;
}

std::string recordTime(long long secondsSinceEpoch) {
  const std::time_t t = std::time_t(secondsSinceEpoch);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace tessaly
