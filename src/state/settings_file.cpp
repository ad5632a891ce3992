/*
 * Settings text is laid over a base: a key found in the text replaces the base's value, an absent
 * key leaves it. readSettings loads the file and hands it to parseSettings; at start-up it runs
 * for the system's file, then for the user's with that result as base.
 */
#include "state/settings_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <utility>

namespace tessaly {
namespace {

// getline leaves the '\r' of a CR LF line end in place, so it has to count as a blank.
constexpr const char* kBlanks = " \t\r";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(kBlanks);
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

// A '#' that starts the value or follows a blank starts a comment; a '#' inside a value (a
// device named "ttyS#1") stays. "COM1=#" and "COM1 = #" then mean the same.
std::string withoutComment(const std::string& value) {
  for (std::size_t i = 0; i < value.size(); i++)
    if (value[i] == '#' && (i == 0 || isBlank(value[i - 1]))) return value.substr(0, i);
  return value;
}

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

}  // namespace

Settings parseSettings(const std::string& text, Settings base) {
  Settings s = std::move(base);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = upper(trim(line.substr(0, eq)));
    // The outer trim drops the blanks left in front of a removed comment: "a  # b" gives "a".
    const std::string value = trim(withoutComment(trim(line.substr(eq + 1))));
    if (key == "PRN") {
      // An empty value is stored too, so "PRN=" undoes a printer named in the base.
      s.printer = value;
    } else if (key == "VERIFY") {
      // Any value but "1" turns this off, even when the base had it on.
      s.verify = value == "1";
    } else if (key == "BACKUP") {
      s.backup = value;
    } else if (key == "LOG") {
      s.log = value;
    } else if (key.size() == 4 && key.compare(0, 3, "COM") == 0 && key[3] >= '1' && key[3] <= '4') {
      // COM1 goes to index 0 and COM4 to index 3; COM5 and COM10 fall through as unknown keys.
      s.com[std::size_t(key[3] - '1')] = value;
    }
  }
  return s;
}

Settings readSettings(const std::string& path, Settings base) {
  if (path.empty()) return base;
  std::ifstream f(path, std::ios::binary);
  if (!f) return base;
  std::ostringstream text;
  text << f.rdbuf();
  return parseSettings(text.str(), std::move(base));
}

}  // namespace tessaly
