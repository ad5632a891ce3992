/*
 * Turns a help text into topics and finds them by context number. load reads the whole file and
 * hands it to parse, which splits it at the ".topic " lines and passes the other lines of a topic
 * through parseHelpLine. Topics sit in topics_, while index_ maps each number to a position there,
 * so several numbers can share one topic.
 */
#include "app/help_file.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tessaly {

// Counts UTF-8 code points by skipping continuation bytes (binary 10xxxxxx): "é" has two bytes but
// counts as 1.
int displayLength(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Takes the references out of a line and keeps their labels in the text. "See the {table of
// contents:3}." becomes "See the table of contents." with a link at column 8, length 17, target 3.
HelpLine parseHelpLine(const std::string& raw) {
  HelpLine line;
  std::size_t i = 0;
  while (i < raw.size()) {
    const auto open = raw.find('{', i);
    if (open == std::string::npos) break;
    const auto close = raw.find('}', open);
    // The last colon before the brace separates the number, so a label may contain colons itself.
    const auto colon = raw.rfind(':', close);
    char* end = nullptr;
    long target = 0;
    if (close != std::string::npos && colon != std::string::npos && colon > open + 1) {
      const std::string number = raw.substr(colon + 1, close - colon - 1);
      target = std::strtol(number.c_str(), &end, 10);
      if (number.empty() || *end != '\0') end = nullptr;
    }
    if (!end) {  // not a reference: shown as it is
      // Only the text up to and including this brace is copied, so a valid reference later in the
      // line is still found.
      line.text += raw.substr(i, open + 1 - i);
      i = open + 1;
      continue;
    }
    line.text += raw.substr(i, open - i);
    const std::string label = raw.substr(open + 1, colon - open - 1);
    line.links.push_back(HelpLink{displayLength(line.text), displayLength(label), int(target)});
    line.text += label;
    i = close + 1;
  }
  if (i < raw.size()) line.text += raw.substr(i);
  return line;
}

bool THelpFile::load(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream text;
  text << f.rdbuf();
  parse(text.str());
  return true;
}

void THelpFile::parse(const std::string& text) {
  topics_.clear();
  index_.clear();
  std::istringstream in(text);
  std::string raw;
  HelpTopic* current = nullptr;
  while (std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.rfind(".topic ", 0) == 0) {
      std::istringstream head(raw.substr(7));
      std::string numbers, title;
      head >> numbers;
      std::getline(head >> std::ws, title);
      topics_.push_back(HelpTopic{title, {}});
      // push_back may move the topics, so the pointer is taken anew after each one.
      current = &topics_.back();
      std::istringstream list(numbers);
      for (std::string n; std::getline(list, n, ',');) {
        char* end = nullptr;
        const long v = std::strtol(n.c_str(), &end, 10);
        // The first topic to claim a number keeps it; entries that aren't whole numbers are
        // skipped.
        if (!n.empty() && *end == '\0' && !index_.count(int(v)))
          index_[int(v)] = topics_.size() - 1;
      }
      continue;
    }
    if (current) current->lines.push_back(parseHelpLine(raw));
  }
  // Trailing blank lines of a topic are the author's spacing.
  for (HelpTopic& t : topics_)
    while (!t.lines.empty() && t.lines.back().text.find_first_not_of(' ') == std::string::npos)
      t.lines.pop_back();
}

const HelpTopic* THelpFile::topic(int context) const {
  const auto it = index_.find(context);
  return it == index_.end() ? nullptr : &topics_[it->second];
}

std::vector<int> THelpFile::contexts() const {
  std::vector<int> v;
  for (const auto& [n, at] : index_) v.push_back(n);
  return v;
}

}  // namespace tessaly
