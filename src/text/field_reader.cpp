/*
 * Turns the values of a text into record fields and gathers what is wrong with them. A CSV reader
 * first gets its table and the field of each column, then fills one Given per field for each
 * record and passes them to applyFields. The failed marks made there go on to reportRules, so the
 * rules must be reported after the values are read. Every step tells its problems to the same
 * Problems list, which has an upper limit.
 */
#include "text/field_reader.h"

#include <algorithm>
#include <map>

namespace tessaly {
namespace {

// Plain pointer subtraction: f must point into this very table, not into a copy of it.
std::size_t indexOf(const std::vector<FieldSpec>& table, const FieldSpec* f) {
  return std::size_t(f - table.data());
}

}  // namespace

void Problems::add(int line, const std::string& text) {
  if (out_.size() < kMaxProblems) {
    out_.push_back({line, printableText(text)});
  } else if (out_.size() == kMaxProblems) {
    // This entry brings the size to kMaxProblems + 1, which is what full() tests; later calls add
    // nothing.
    out_.push_back({line, "too many problems; the rest are not looked for"});
  }
}

void Problems::sortByLine() {
  const auto end = full() ? out_.end() - 1 : out_.end();
  std::stable_sort(out_.begin(), end,
                   [](const TextProblem& a, const TextProblem& b) { return a.line < b.line; });
}

void applyFields(const std::vector<FieldSpec>& table, const std::vector<Given>& given, void* rec,
                 const NameOf& name, Problems& problems, std::vector<bool>& failed) {
  failed.assign(table.size(), false);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const FieldSpec& f = table[i];
    failed[i] = given[i].refused;
    if (!given[i].present) continue;
    // A code depends on the type field at its companion offset. The type stands earlier in the
    // table, so its failed mark is already settled here.
    if (f.kind == FieldKind::toneCode) {
      std::size_t type = 0;
      while (type < table.size() && table[type].offset != f.companion) ++type;
      if (type < table.size() && failed[type]) {  // said already
        failed[i] = true;
        continue;
      }
    }
    const std::string why = parseField(f, given[i].text, rec);
    if (why.empty()) continue;
    failed[i] = true;
    problems.add(given[i].line, name(f) + ": " + why);
  }
}

void reportRules(const std::vector<RuleProblem>& rules, const void* rec,
                 const std::vector<FieldSpec>& table, const std::vector<Given>& given,
                 const std::vector<bool>& failed, int fallbackLine, const NameOf& name,
                 Problems& problems) {
  for (const RuleProblem& r : rules) {
    // Both the blamed field and the one the rule uses must have been read, or the rule would judge
    // a value the text never gave.
    if (failed[indexOf(table, r.field)] || (r.uses && failed[indexOf(table, r.uses)])) continue;
    const Given& g = given[indexOf(table, r.field)];
    // The value as the text has it: "145.0033", not the 145.00330 it was read as.
    const std::string value =
        r.showsValue ? quotedText(g.present ? g.text : fieldText(*r.field, rec), 40) + " "
                     : std::string();
    problems.add(g.present ? g.line : fallbackLine, name(*r.field) + ": " + value + r.text);
  }
}

bool readCsvWithHeader(const std::string& text, const char* what, Problems& problems,
                       CsvTable& table) {
  if (text.size() > kMaxConfigText) {
    problems.add(0, std::string("is larger than 1 MiB; no ") + what + " is that long");
    return false;
  }
  table = readCsv(text);
  if (table.errorLine) {
    problems.add(table.errorLine, table.error);
    return false;
  }
  if (table.records.empty()) {
    problems.add(0, "is empty; a header row of column names is expected");
    return false;
  }
  return true;
}

std::vector<int> readCsvHeader(const CsvRecord& header, const std::string& keyColumn,
                               const std::vector<FieldSpec>& fields, const NameOf& columnName,
                               Problems& problems, int& keyIndex) {
  std::vector<int> columns;
  std::map<std::string, std::size_t> seen;
  keyIndex = -1;
  for (std::size_t k = 0; k < header.fields.size(); ++k) {
    const std::string& name = header.fields[k];
    // -2 stands for unknown, -1 for the key column, and 0 or more for an index in fields.
    int field = -2;
    if (name == keyColumn) {
      field = -1;
      keyIndex = int(k);
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (name == columnName(fields[i])) field = int(i);
    if (seen.count(name))
      problems.add(header.line, "column " + quotedText(name, 40) + " is given twice");
    else if (field == -2)
      problems.add(header.line, "unknown column " + quotedText(name, 40));
    seen[name] = k;
    // Pushed even for a faulty column, so that columns stays parallel to the header's cells.
    columns.push_back(field);
  }
  if (keyIndex < 0) problems.add(header.line, "no \"" + keyColumn + "\" column");
  return columns;
}

}  // namespace tessaly
