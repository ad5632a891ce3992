#pragma once
// The parts the text readers share: values as the text gives them, the list of problems, and
// reading values into a record with the forms' rules after.
#include <functional>
#include <string>
#include <vector>

#include "text/config_fields.h"
#include "text/config_import.h"
#include "text/config_rules.h"
#include "text/csv.h"

namespace tessaly {

// A value as the text gives it.
struct Given {
  bool present = false;
  bool refused = false;  // given, but as no single value
  std::string text;
  int line = 0;
};

// Collects problems up to kMaxProblems, then one line saying the rest were not looked for.
class Problems {
 public:
  explicit Problems(std::vector<TextProblem>& out) : out_(out) {}
  // The parser's own words may quote a byte of the text as it is.
  void add(int line, const std::string& text);
  bool full() const { return out_.size() > kMaxProblems; }
  std::size_t count() const { return out_.size(); }
  // The problems by line, those of one line in the order found, those of no line first; the
  // line that says the rest were not looked for stays last. Rules checked after the whole
  // text is read find problems of earlier lines.
  void sortByLine();

 private:
  std::vector<TextProblem>& out_;
};

// How a field is named in a problem ("channel 05 rx_frequency").
using NameOf = std::function<std::string(const FieldSpec&)>;

// Reads the given values into rec in table order (so a tone type is read before its code);
// failed marks the fields that could not be read (a tone code too when its type failed).
// given runs parallel to table.
void applyFields(const std::vector<FieldSpec>& table, const std::vector<Given>& given, void* rec,
                 const NameOf& name, Problems& problems, std::vector<bool>& failed);

// The rules on what was read: one that reads a field that failed would judge a reset value.
// Each is told at the line of the blamed field's value, else at fallbackLine.
void reportRules(const std::vector<RuleProblem>& rules, const void* rec,
                 const std::vector<FieldSpec>& table, const std::vector<Given>& given,
                 const std::vector<bool>& failed, int fallbackLine, const NameOf& name,
                 Problems& problems);

// The records of a CSV text, the header row first; false, with the problem told, when the text
// is too long, not CSV or empty. what names the text in the too-long problem ("roster").
bool readCsvWithHeader(const std::string& text, const char* what, Problems& problems,
                       CsvTable& table);

// The field of each header column (its index in fields), -1 for the key column; a column given
// twice, an unknown one and a missing key column are told. columnName names a field's column.
std::vector<int> readCsvHeader(const CsvRecord& header, const std::string& keyColumn,
                               const std::vector<FieldSpec>& fields, const NameOf& columnName,
                               Problems& problems, int& keyIndex);

}  // namespace tessaly
