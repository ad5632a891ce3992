/*
 * Reads CSV text into records and writes one record back as text. readCsv moves a single index
 * forward through the text and keeps a line count beside it, so records and errors can name their
 * line. On an error the records finished before it stay in the table, so callers must look at
 * errorLine.
 */
#include "text/csv.h"

namespace tessaly {

CsvTable readCsv(const std::string& text) {
  CsvTable table;
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  int line = 1;
  // A CR counts only together with the LF after it; a lone CR is ordinary field text.
  auto lineEnd = [&](std::size_t at) {
    return text[at] == '\n' || (text[at] == '\r' && at + 1 < n && text[at + 1] == '\n');
  };
  auto skipLineEnd = [&] {
    i += text[i] == '\r' ? 2 : 1;
    ++line;
  };

  while (i < n) {
    if (lineEnd(i)) {  // an empty line
      skipLineEnd();
      continue;
    }
    // The line is taken before the fields are read, because a quoted field may span several lines.
    CsvRecord record{line, {}};
    for (;;) {
      std::string field;
      if (i < n && text[i] == '"') {
        // An unclosed quote swallows the rest of the text, so the error names the line where it
        // opened.
        const int opened = line;
        ++i;
        for (;;) {
          if (i >= n) {
            table.errorLine = opened;
            table.error = "a quoted field is not closed";
            return table;
          }
          if (text[i] == '"') {
            if (i + 1 < n && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          // Counting at LF alone makes a quoted CR LF one line, and both characters stay in the
          // field.
          if (text[i] == '\n') ++line;
          field += text[i++];
        }
        if (i < n && text[i] != ',' && !lineEnd(i)) {
          table.errorLine = line;
          table.error = "a quoted field is followed by more text before the next comma";
          return table;
        }
      } else {
        while (i < n && text[i] != ',' && !lineEnd(i)) {
          if (text[i] == '"') {
            table.errorLine = line;
            table.error = "a quote inside a field that does not start with one";
            return table;
          }
          field += text[i++];
        }
      }
      record.fields.push_back(std::move(field));
      // A comma always leads to another field, so "a," gives two, the second empty, even at the
      // end of the text.
      if (i < n && text[i] == ',') {
        ++i;
        continue;
      }
      if (i < n) skipLineEnd();
      break;
    }
    table.records.push_back(std::move(record));
  }
  return table;
}

std::string csvRecord(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const std::string& f = fields[k];
    if (k) out += ',';
    const bool quote = f.find_first_of(",\"\r\n") != std::string::npos ||
                       (!f.empty() && (f.front() == ' ' || f.back() == ' '));
    if (!quote) {
      out += f;
      continue;
    }
    out += '"';
    for (char c : f) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out + "\r\n";
}

}  // namespace tessaly
