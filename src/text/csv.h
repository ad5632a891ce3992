#pragma once
// Comma-separated values as RFC 4180 has them: records end with CR LF (LF alone is read too),
// fields holding a comma, a quote or a line end are quoted, and a quote inside is doubled.
#include <string>
#include <vector>

namespace tessaly {

struct CsvRecord {
  int line;  // where the record starts, from 1
  std::vector<std::string> fields;
};

struct CsvTable {
  std::vector<CsvRecord> records;
  int errorLine = 0;  // 0 when the whole text was read
  std::string error;
};

// Reads every record; stops at the first malformed one (errorLine, error). A byte order mark
// at the start is skipped. Empty lines are not records.
CsvTable readCsv(const std::string& text);

// One record with its CR LF.
std::string csvRecord(const std::vector<std::string>& fields);

}  // namespace tessaly
