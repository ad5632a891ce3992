/*
 * Reads a fleet's CSV into one complete configuration per row. The header is settled first, and
 * any problem there ends the import, since the rows are read through its column map. Each row then
 * starts from a fresh copy of the base, takes its filled cells and is checked with the Common Data
 * rules. Unit names and paging IDs are remembered across rows to find duplicates. The units gather
 * in a local roster that replaces the caller's only when no problem was found.
 */
#include "text/roster.h"

#include <cstring>
#include <map>

#include "text/config_rules.h"
#include "text/csv.h"
#include "text/field_reader.h"

namespace tessaly {
namespace {

constexpr const char kUnitColumn[] = "unit";

std::string trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

std::string rosterColumn(const FieldSpec& f) {
  return *f.group ? std::string(f.group) + "." + f.key : std::string(f.key);
}

std::vector<TextProblem> importRoster(const std::string& text, const TKVEData& base,
                                      Roster& roster) {
  std::vector<TextProblem> out;
  Problems problems(out);
  CsvTable table;
  if (!readCsvWithHeader(text, "roster", problems, table)) return out;

  const auto& fields = commonFields();
  const CsvRecord& header = table.records.front();
  int unitColumn = -1;
  const std::vector<int> columns = readCsvHeader(
      header, kUnitColumn, fields, [](const FieldSpec& f) { return rosterColumn(f); }, problems,
      unitColumn);
  Roster result;
  for (std::size_t k = 0; k < columns.size(); ++k)
    if (columns[k] >= 0) result.columns.push_back(header.fields[k]);
  // Past this point unitColumn is a valid index and every column is either the unit or a known
  // field; a missing unit column would have left it at -1.
  if (!out.empty()) return out;

  const FieldSpec* paging = nullptr;
  for (std::size_t k = 0; k < columns.size(); ++k)
    if (columns[k] >= 0 && std::strcmp(fields[std::size_t(columns[k])].key, "paging_id_code") == 0)
      paging = &fields[std::size_t(columns[k])];
  std::map<std::string, int> unitLines;
  std::map<std::string, std::pair<std::string, int>> pagingOwners;  // the unit and its line

  for (std::size_t r = 1; r < table.records.size() && !problems.full(); ++r) {
    const CsvRecord& row = table.records[r];
    bool empty = true;
    for (const std::string& f : row.fields) empty = empty && trimmed(f).empty();
    if (empty) continue;  // spreadsheets leave rows of empty cells
    // Surplus cells are accepted while they are empty: under a header of 3 columns, a row of 5
    // with the last two empty is read, while a row of 2 is refused.
    bool extraFilled = false;
    for (std::size_t k = header.fields.size(); k < row.fields.size(); ++k)
      extraFilled = extraFilled || !row.fields[k].empty();
    if (row.fields.size() < header.fields.size() || extraFilled) {
      problems.add(row.line, "the row has " + std::to_string(row.fields.size()) +
                                 " fields, the header " + std::to_string(header.fields.size()));
      continue;
    }
    RosterUnit unit;
    unit.line = row.line;
    unit.name = trimmed(row.fields[std::size_t(unitColumn)]);
    unit.data = base;
    bool clean = true;
    if (unit.name.empty()) {
      problems.add(row.line, "unit: every row needs a unit name");
      // The row is still read after a bad name, so that its other problems are told in the same
      // pass.
      clean = false;
    } else if (unitLines.count(unit.name)) {
      problems.add(row.line, "unit: " + quotedText(unit.name, 40) +
                                 " is given twice (first on line " +
                                 std::to_string(unitLines[unit.name]) + ")");
      clean = false;
    } else {
      unitLines[unit.name] = row.line;
    }

    std::vector<Given> given(fields.size());
    for (std::size_t col = 0; col < header.fields.size(); ++col) {
      if (columns[col] < 0 || row.fields[col].empty()) continue;  // empty: the base's value
      Given& g = given[std::size_t(columns[col])];
      g.present = true;
      g.text = row.fields[col];
      g.line = row.line;
      unit.values.emplace_back(header.fields[col], row.fields[col]);
    }
    const NameOf name = [](const FieldSpec& f) { return rosterColumn(f); };
    // Comparing the count before and after shows whether this row's values or rules added a
    // problem.
    const std::size_t before = problems.count();
    CommonData& common = unit.data.commonData;
    std::vector<bool> failed;
    applyFields(fields, given, &common, name, problems, failed);
    reportRules(checkCommon(common), &common, fields, given, failed, row.line, name, problems);
    clean = clean && problems.count() == before;
    // Taken from the finished record, not the cell, so a blank cell counts as the base's ID. Two
    // rows that both leave it blank therefore clash, and the second is told.
    const std::string id = paging ? fieldText(*paging, &common) : std::string();
    // Only a row without problems may claim an ID, so a faulty row does not cause follow-up
    // clashes.
    if (paging && clean) {
      const auto owner = pagingOwners.find(id);
      if (owner != pagingOwners.end()) {
        problems.add(row.line, "paging_id_code: " + quotedText(id) + " is " +
                                   quotedText(owner->second.first, 40) + "'s already (line " +
                                   std::to_string(owner->second.second) + ")");
      } else {
        pagingOwners[id] = {unit.name, unit.line};
      }
    }
    result.units.push_back(std::move(unit));
  }
  if (out.empty() && result.units.empty()) problems.add(0, "holds no units, only its header");
  // Moved out only on full success; on a problem the caller's roster stays as it was.
  if (out.empty()) roster = std::move(result);
  return out;
}

}  // namespace tessaly
