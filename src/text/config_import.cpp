/*
 * Turns YAML or CSV text into a configuration, collecting problems with their lines instead of
 * stopping at the first bad value. Both readers fill a scratch copy and assign it to the caller's
 * data only when the problem list is empty, so a refused import leaves that data as it was. On the
 * way, the texts of a mapping or row are gathered in a vector of Given parallel to the field
 * table, applyFields writes them to the record, and the rules are judged afterwards. checkChannels
 * runs last in both formats, because the priority channel can be judged only once the channels are
 * all read.
 */
#include "text/config_import.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <map>

#include "text/config_fields.h"
#include "text/config_rules.h"
#include "text/csv.h"
#include "text/field_reader.h"

namespace tessaly {
namespace {

// f must point into this very table, not to a copy of an entry. The result also indexes the given
// and failed vectors, which run parallel to the table.
std::size_t indexOf(const std::vector<FieldSpec>& table, const FieldSpec* f) {
  return std::size_t(f - table.data());
}

// Outer spaces are dropped and leading zeros allowed, so "5", " 05" and "005" all give 5. On false
// n may already hold a partial value: "1x" leaves 1.
bool parseChannelNumber(const std::string& raw, int& n) {
  std::size_t a = 0, b = raw.size();
  while (a < b && raw[a] == ' ') ++a;
  while (b > a && raw[b - 1] == ' ') --b;
  const std::string s = raw.substr(a, b - a);
  // Three digits at most keep n at 999 or below, so the sum cannot overflow.
  if (s.empty() || s.size() > 3) return false;
  n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n < kChannelCount;
}

// What became of one channel's text.
struct ChannelRead {
  // Parallel to channelFields(); stays empty until the channel turns up in the text.
  std::vector<Given> given;
  std::vector<bool> failed;  // by field
  // Doubles as the mark that the channel was seen, which is how a repeated number is noticed.
  int line = 0;              // 0: not given
  bool checkable = false;    // its keys were all known: its rules can be judged
};

// The channels' rules, and one priority channel at most.
void checkChannels(const SystemData& system, const std::vector<ChannelRead>& read,
                   Problems& problems) {
  const auto& table = channelFields();
  int priority = -1;
  for (int n = 0; n < kChannelCount; ++n) {
    const ChannelRead& r = read[std::size_t(n)];
    // Also passes over channels that were not in the text; their given is empty and must not be
    // indexed below.
    if (!r.checkable) continue;
    const ChannelData& c = system.channel[n];
    const NameOf name = [n](const FieldSpec& f) { return channelName(n) + " " + f.key; };
    const std::vector<Given>& g = r.given;
    reportRules(checkChannel(c), &c, table, g, r.failed, r.line, name, problems);
    // A priority flag on a channel that is not set up does not count.
    if (!c.priorityChannel || !channelSetUp(c)) continue;
    // The lowest numbered one is kept as the holder. With 3, 7 and 9 all flagged, 7 and 9 are both
    // reported against 3.
    if (priority < 0) {
      priority = n;
      continue;
    }
    // Relies on the channel table having a priority_channel entry; a renamed key must be changed
    // here too.
    const FieldSpec* f = nullptr;
    for (const FieldSpec& x : table)
      if (std::strcmp(x.key, "priority_channel") == 0) f = &x;
    const Given& p = g[indexOf(table, f)];
    // Points at the field's own line where the text gave it, otherwise at the line of the channel.
    problems.add(p.present ? p.line : r.line,
                 name(*f) + ": " + channelName(priority) +
                     " is the priority channel already; only one channel can be");
  }
}

// ---- YAML ----

int lineOf(const YAML::Node& node) {
  // yaml-cpp counts lines from zero, the messages from one; 0 is left to mean that no line is
  // known.
  const YAML::Mark m = node.Mark();
  return m.is_null() ? 0 : m.line + 1;
}

// Walks the loaded tree and writes into the data it was given, so the caller passes a scratch copy
// and looks at the problems before using it.
class YamlReader {
 public:
  YamlReader(TKVEData& data, Problems& problems) : data_(data), problems_(problems) {}

  void root(const YAML::Node& root) {
    if (root.IsNull()) {
      problems_.add(lineOf(root), "holds no configuration");
      return;
    }
    if (!root.IsMap()) {
      problems_.add(lineOf(root),
                    "is not a configuration: a mapping of common, channels and "
                    "current_channel is expected");
      return;
    }
    // Key to the line of its first use, for the message about a repeat.
    std::map<std::string, int> seen;
    for (auto it = root.begin(); it != root.end() && !problems_.full(); ++it) {
      std::string key;
      if (!keyOf(it->first, "", seen, key)) continue;
      if (key == "common") {
        common(it->second);
      } else if (key == "channels") {
        channels(it->second, lineOf(it->first));
      } else if (key == "current_channel") {
        currentChannel(it->second, lineOf(it->first));
      } else {
        problems_.add(lineOf(it->first), "unknown key " + quotedText(key, 40));
      }
    }
  }

 private:
  // A mapping key; false (said) when it is no text or repeats one.
  bool keyOf(const YAML::Node& node, const std::string& where, std::map<std::string, int>& seen,
             std::string& key) {
    const std::string prefix = where.empty() ? "" : where + ": ";
    if (!node.IsScalar()) {
      problems_.add(lineOf(node), prefix + "a key must be a plain word");
      // Marks the mapping as not fully understood, so that its rules are not judged on a record
      // that lacks what the user wrote.
      strange_ = true;
      return false;
    }
    key = node.Scalar();
    const auto found = seen.find(key);
    if (found != seen.end()) {
      problems_.add(lineOf(node), prefix + quotedText(key, 40) + " is given twice (first on line " +
                                      std::to_string(found->second) + ")");
      // The first value stands; the repeat is reported and skipped by the caller.
      strange_ = true;
      return false;
    }
    seen[key] = lineOf(node);
    return true;
  }

  // A value that must be a single word or text; null counts as not given.
  bool scalarOf(const YAML::Node& node, int line, const std::string& name, Given& given) {
    // True with given untouched: "key:" without a value reads like a key left out. Callers that
    // need a value must test present as well.
    if (node.IsNull()) return true;
    if (!node.IsScalar()) {
      problems_.add(line, name + ": a single value is expected");
      // Keeps a value of the wrong shape apart from one that was not given at all.
      given.refused = true;
      return false;
    }
    given.present = true;
    given.text = node.Scalar();
    given.line = line;
    return true;
  }

  // Null passes, so "channels:" with nothing below it is no problem; callers must still expect a
  // node that is not a map.
  bool isMapOrNull(const YAML::Node& node, int line, const std::string& name) {
    if (node.IsMap() || node.IsNull()) return true;
    problems_.add(line, name + ": a mapping of keys is expected");
    return false;
  }

  // The fields of one mapping of table entries with the given group.
  void fields(const YAML::Node& map, const std::vector<FieldSpec>& table, const char* group,
              const std::string& where, std::vector<Given>& given,
              const std::function<bool(const std::string&, const YAML::Node&, int)>& other) {
    // Fresh for each mapping, so a nested mapping may use a key that its parent has too.
    std::map<std::string, int> seen;
    if (!map.IsMap()) return;
    for (auto it = map.begin(); it != map.end() && !problems_.full(); ++it) {
      std::string key;
      if (!keyOf(it->first, where, seen, key)) continue;
      const int line = lineOf(it->first);
      // The hook sees the key first; true means it has dealt with it, including any message.
      if (other && other(key, it->second, line)) continue;
      std::size_t i = 0;
      // The group must match as well as the key: a DTMF memory's digit is found inside dtmf_memory
      // but is an unknown key directly under common.
      while (i < table.size() && (std::strcmp(table[i].group, group) != 0 || key != table[i].key))
        ++i;
      if (i == table.size()) {
        problems_.add(line, where + ": unknown key " + quotedText(key, 40));
        strange_ = true;
        continue;
      }
      scalarOf(it->second, line, where + " " + key, given[i]);
    }
  }

  void common(const YAML::Node& node) {
    if (!isMapOrNull(node, lineOf(node), "common")) return;
    const auto& table = commonFields();
    std::vector<Given> given(table.size());
    // Cleared once for the whole of common. The nested groups do not clear it, so an unknown key
    // inside dtmf_memory also holds back the rules of common.
    strange_ = false;
    const auto groups = [&](const std::string& key, const YAML::Node& value, int line) {
      if (key != "dtmf_memory" && key != "cloning_channel") return false;
      const std::string where = "common " + key;
      // The nested mapping fills the same given vector, as its fields are entries of the same
      // table. When the value is no mapping the key still counts as handled, or it would be
      // reported a second time as unknown.
      if (isMapOrNull(value, line, where))
        fields(value, table, key == "dtmf_memory" ? "dtmf_memory" : "cloning_channel", where, given,
               nullptr);
      return true;
    };
    fields(node, table, "", "common", given, groups);
    const NameOf name = [](const FieldSpec& f) {
      return std::string("common ") + (*f.group ? f.group + std::string(" ") : "") + f.key;
    };
    std::vector<bool> failed;
    // Applied after the whole mapping is gathered: given is in table order whatever the order of
    // keys in the text, which matters for tone codes, read against another field.
    applyFields(table, given, &data_.commonData, name, problems_, failed);
    if (strange_) return;
    reportRules(checkCommon(data_.commonData), &data_.commonData, table, given, failed,
                lineOf(node), name, problems_);
  }

  void channels(const YAML::Node& node, int line) {
    // The second test lets a null node end here without a message.
    if (!isMapOrNull(node, line, "channels") || !node.IsMap()) return;
    const auto& table = channelFields();
    // Indexed by channel number, so the checks run in channel order and not in text order.
    std::vector<ChannelRead> read(kChannelCount);
    for (auto it = node.begin(); it != node.end() && !problems_.full(); ++it) {
      const int at = lineOf(it->first);
      int n = 0;
      if (!it->first.IsScalar() || !parseChannelNumber(it->first.Scalar(), n)) {
        problems_.add(
            at,
            "channels: " + (it->first.IsScalar() ? quotedText(it->first.Scalar(), 40) : "a key") +
                " is not a channel number 0..99");
        continue;
      }
      ChannelRead& r = read[std::size_t(n)];
      if (r.line) {
        problems_.add(
            at, channelName(n) + ": given twice (first on line " + std::to_string(r.line) + ")");
        continue;
      }
      // Set before the value is looked at, so a repeat is noticed even if the first one was no
      // mapping.
      r.line = at;
      r.given.resize(table.size());
      // Leaves checkable false, and the channel's rules are then skipped.
      if (!isMapOrNull(it->second, at, channelName(n))) continue;
      strange_ = false;
      fields(it->second, table, "", channelName(n), r.given, nullptr);
      const NameOf name = [n](const FieldSpec& f) { return channelName(n) + " " + f.key; };
      applyFields(table, r.given, &data_.systemData.channel[n], name, problems_, r.failed);
      r.checkable = !strange_;
    }
    checkChannels(data_.systemData, read, problems_);
  }

  void currentChannel(const YAML::Node& node, int line) {
    Given g;
    // A null value passes scalarOf without being present, and the channel set by reset() stays.
    if (!scalarOf(node, line, "current_channel", g) || !g.present) return;
    int n = 0;
    if (!parseChannelNumber(g.text, n)) {
      problems_.add(
          line, "current_channel: " + quotedText(g.text, 40) + " is not a channel number 0..99");
      return;
    }
    data_.systemData.currentChannel = n;
  }

  TKVEData& data_;
  Problems& problems_;
  // Shared by keyOf and fields; whoever starts a mapping with rules must clear it first and read
  // it before the next one starts.
  bool strange_ = false;  // a key of the mapping being read was not a field's
};

// The line of a document marker ("---" or "...") that has content before and after it.
int secondDocumentLine(const std::string& text) {
  int line = 0, marker = 0;
  bool contentBefore = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    at = end + 1;
    ++line;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // Markers count at the start of a line only, and must be followed by a blank or the line's
    // end: "---x" is content. The size test comes first, so l[3] is read only when it exists.
    const bool isMarker = (l.compare(0, 3, "---") == 0 || l.compare(0, 3, "...") == 0) &&
                          (l.size() == 3 || l[3] == ' ' || l[3] == '\t');
    const std::size_t first = l.find_first_not_of(" \t");
    const bool comment = first == std::string::npos || l[first] == '#';
    if (isMarker) {
      // The first marker after content is kept, so "..." followed by "---" reports the line of the
      // "...".
      if (contentBefore && !marker) marker = line;
      const std::size_t rest = l.find_first_not_of(" \t", 3);
      if (rest == std::string::npos || l[rest] == '#') continue;
      if (marker) return marker;  // "--- value" after a first document
      contentBefore = true;
      continue;
    }
    if (comment) continue;
    if (marker) return marker;
    contentBefore = true;
  }
  return 0;
}

// The line number of the first line that is not blank, a comment or a marker; 0 if there is none.
// A line starting with a marker is skipped whole, along with any value on it.
int firstContentLine(const std::string& text) {
  int line = 1;
  for (std::size_t at = 0; at < text.size(); ++line) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    // The search may run on into later lines; the test against end below is what tells a blank
    // line.
    const std::size_t first = text.find_first_not_of(" \t\r", at);
    const bool marker = text.compare(at, 3, "---") == 0 || text.compare(at, 3, "...") == 0;
    if (first < end && text[first] != '#' && !marker) return line;
    at = end + 1;
  }
  return 0;
}

// A document that is a null on purpose: its first content line is "~" or "null".
bool isNullWord(const std::string& text, int line) {
  // Steps over line - 1 line ends to reach the start of the wanted line.
  std::size_t at = 0;
  for (int n = 1; n < line && at != std::string::npos; ++n) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return false;
  std::string word;
  // Stops at a comment and drops white space, so "~  # none" is read as "~".
  for (std::size_t i = at; i < text.size() && text[i] != '\n' && text[i] != '#'; ++i)
    if (!std::isspace(static_cast<unsigned char>(text[i]))) word += text[i];
  return word == "~" || word == "null" || word == "Null" || word == "NULL";
}

// True for an empty text as well. The cast is needed because isspace is undefined for negative
// char values.
bool onlyBlank(const std::string& text) {
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

// A dot followed later by a slash belongs to a directory: "conf.d/radio" has no extension,
// "a/B.CSV" gives "csv".
std::string lowerExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return "";
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

std::vector<TextProblem> readYaml(const std::string& text, TKVEData& data) {
  std::vector<TextProblem> out;
  Problems problems(out);
  if (text.size() > kMaxConfigText) {
    problems.add(0, "is larger than 1 MiB; no configuration is that long");
    return out;
  }
  // A UTF-8 byte order mark is cut off, since the line scans below compare from the first byte. It
  // holds no line end, so line numbers stay right.
  std::string body = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
  if (onlyBlank(body)) {
    problems.add(0, "is empty");
    return out;
  }
  TKVEData result = data;
  // Fields that the text leaves out get their reset values, not those the caller's data had.
  result.reset();
  try {
    // LoadAll of this library version can loop without end on some broken texts, so the
    // document markers are looked for here and only the first document is loaded.
    if (const int second = secondDocumentLine(body)) {
      problems.add(second, "holds more than one document; one is expected");
      return out;
    }
    const YAML::Node document = YAML::Load(body);
    const int content = firstContentLine(body);
    // With comments alone content is 0, and the null document goes on to root(), which says that
    // it holds no configuration.
    if (document.IsNull() && content && !isNullWord(body, content)) {
      // This library version gives nothing, without a word, for some broken texts.
      problems.add(content, "is not readable YAML: nothing can be made of it");
      return out;
    }
    YamlReader(result, problems).root(document);
  } catch (const YAML::Exception& e) {
    // yaml-cpp may also throw while the tree is walked; what was found until then is dropped in
    // favour of the one message.
    out.clear();
    problems.add(e.mark.is_null() ? 0 : e.mark.line + 1, "is not readable YAML: " + e.msg);
    return out;
  }
  if (out.empty()) data = result;
  return out;
}

std::vector<TextProblem> readCsv(const std::string& text, TKVEData& data) {
  std::vector<TextProblem> out;
  Problems problems(out);
  CsvTable table;
  if (!readCsvWithHeader(text, "channel table", problems, table)) return out;

  const auto& fields = channelFields();
  const CsvRecord& header = table.records.front();
  int channelColumn = -1;
  const std::vector<int> columns = readCsvHeader(
      header, "channel", fields, [](const FieldSpec& f) { return std::string(f.key); }, problems,
      channelColumn);
  // A header with problems ends the import, as the cells of the rows could not be matched to
  // fields.
  if (!out.empty()) return out;

  TKVEData result = data;
  const ChannelData blank = blankChannel();
  // The table describes channels only: those without a row become blank, while the common data and
  // the current channel stay as they were.
  for (ChannelData& c : result.systemData.channel) c = blank;
  std::vector<ChannelRead> read(kChannelCount);

  for (std::size_t r = 1; r < table.records.size() && !problems.full(); ++r) {
    const CsvRecord& row = table.records[r];
    bool empty = true;
    for (const std::string& f : row.fields) empty = empty && f.empty();
    if (empty) continue;  // spreadsheets leave rows of empty cells
    bool extraFilled = false;
    // Cells beyond the header are accepted if they are empty. Under a header of 20, a row of 22
    // passes when its last two are blank; a row of 19 is refused.
    for (std::size_t k = header.fields.size(); k < row.fields.size(); ++k)
      extraFilled = extraFilled || !row.fields[k].empty();
    if (row.fields.size() < header.fields.size() || extraFilled) {
      problems.add(row.line, "the row has " + std::to_string(row.fields.size()) +
                                 " fields, the header " + std::to_string(header.fields.size()));
      continue;
    }
    int n = 0;
    const std::string& number = row.fields[std::size_t(channelColumn)];
    if (!parseChannelNumber(number, n)) {
      problems.add(row.line,
                   "channel: " + quotedText(number, 40) + " is not a channel number 0..99");
      continue;
    }
    ChannelRead& cr = read[std::size_t(n)];
    if (cr.line) {
      problems.add(row.line, channelName(n) + ": given twice (first on line " +
                                 std::to_string(cr.line) + ")");
      continue;
    }
    cr.line = row.line;
    cr.given.resize(fields.size());
    for (std::size_t col = 0; col < header.fields.size(); ++col) {
      // A negative entry marks a column that feeds no field.
      if (columns[col] < 0 || row.fields[col].empty()) continue;  // empty: the reset value
      Given& g = cr.given[std::size_t(columns[col])];
      g.present = true;
      g.text = row.fields[col];
      g.line = row.line;
    }
    const NameOf name = [n](const FieldSpec& f) { return channelName(n) + " " + f.key; };
    applyFields(fields, cr.given, &result.systemData.channel[n], name, problems, cr.failed);
    // Column names were settled with the header, so a row has no unknown keys that could hold back
    // its rules.
    cr.checkable = true;
  }
  checkChannels(result.systemData, read, problems);
  if (out.empty()) data = result;
  return out;
}

}  // namespace

std::vector<TextProblem> importYaml(const std::string& text, TKVEData& data) {
  std::vector<TextProblem> out = readYaml(text, data);
  Problems(out).sortByLine();
  return out;
}

std::vector<TextProblem> importCsv(const std::string& text, TKVEData& data) {
  std::vector<TextProblem> out = readCsv(text, data);
  Problems(out).sortByLine();
  return out;
}

// The extension decides before the content does: "x.csv" is CSV whatever it holds. Otherwise a
// text starting with "channel,", after an optional byte order mark, is CSV and the rest is taken
// as YAML; the comparison is case-sensitive.
TextFormat textFormatOf(const std::string& name, const std::string& text) {
  const std::string ext = lowerExtension(name);
  if (ext == "csv") return TextFormat::csv;
  if (ext == "yaml" || ext == "yml") return TextFormat::yaml;
  std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  return text.compare(start, 8, "channel,") == 0 ? TextFormat::csv : TextFormat::yaml;
}

}  // namespace tessaly
