#pragma once
// The record of a production run: a CSV file with one line per radio written (time, unit, port,
// result, the values set from the roster, the backup), only ever appended to. A run that meets
// an old record starts where that one stopped.
#include <set>
#include <string>
#include <vector>

namespace tessaly {

// The header row, with its CR LF.
std::string recordHeader();

struct RecordLine {
  std::string time;    // "2026-12-30 04:12:07", local time
  std::string unit;    // "Truck 7"
  std::string port;    // "COM2 (/dev/ttyUSB1)"
  std::string result;  // "verified", "written", "not verified", "failed: <message>"
  std::string values;  // "paging_id_code=107; answerback_code=007"
  std::string backup;  // the backup's file name, or empty
};

// One record line with its CR LF.
std::string recordLine(const RecordLine& line);

struct RecordRead {
  bool ok = true;
  std::string error;  // when not ok: why this is no record of ours
  // The units with a "verified" line, or with verify false also a "written" one.
  std::set<std::string> done;
  int lines = 0;  // lines after the header
};

// Reads what an earlier run recorded; an empty text is an empty record.
RecordRead readRecord(const std::string& text, bool verify);

// The time as the record writes it.
std::string recordTime(long long secondsSinceEpoch);

}  // namespace tessaly
