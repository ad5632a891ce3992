/*
 * Turns the help text into topics whose lines are ready to show, with the cross-references taken
 * out as links. parse splits the text at its .topic lines, runs the lines below them through
 * parseHelpLine and records the context numbers in index_, where topic() looks them up. Link
 * columns and lengths count characters as displayLength does, not bytes. A load that cannot open
 * its file leaves the earlier topics in place.
 */
#include "state/help_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tessaly {

int displayLength(const std::string& s) {
  int n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
  // once.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

namespace {

// The reference a '}' may close: its last ':' and the number between them. Every '{' before
// the same '}' shares it, so it is worked out once per '}' and the line is read once.
struct Closer {
  std::size_t close = 0;
  std::size_t colon = std::string::npos;
  bool numbered = false;
  int target = 0;
};

Closer closerAt(const std::string& raw, std::size_t close, std::size_t after) {
  Closer c;
  c.close = close;
  if (close == std::string::npos) return c;
  // Searching back from the '}' lets a label hold colons itself: "{Note: ports:26}" has the label
  // "Note: ports" and the target 26.
  const auto colon = raw.rfind(':', close);
  if (colon == std::string::npos || colon < after) return c;
  c.colon = colon;
  const std::string number = raw.substr(colon + 1, close - colon - 1);
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  const long target = std::strtol(number.c_str(), &end, 10);
  c.numbered =
      !number.empty() && *end == '\0' && errno == 0 && target >= INT_MIN && target <= INT_MAX;
  c.target = int(target);
  return c;
}

}  // namespace

HelpLine parseHelpLine(const std::string& raw) {
  HelpLine line;
  int shown = 0;  // characters in line.text
  auto show = [&](std::size_t from, std::size_t count) {
    const std::string part = raw.substr(from, count);
    shown += displayLength(part);
    line.text += part;
  };
  Closer closer{0, std::string::npos, false, 0};
  bool haveCloser = false;
  std::size_t i = 0;
  while (i < raw.size()) {
    const auto open = raw.find('{', i);
    if (open == std::string::npos) break;
    // A '}' found for an earlier '{' still serves while it lies beyond this one; searching again
    // each time would make a line of many '{' slow.
    if (!haveCloser || closer.close < open) {
      closer = closerAt(raw, raw.find('}', open), open);
      haveCloser = true;
    }
    if (closer.close == std::string::npos) break;        // no '}' left: the rest is plain text
    // The colon test also rejects an empty label, so "{:5}" stays as typed.
    if (!closer.numbered || closer.colon <= open + 1) {  // not a reference: shown as it is
      show(i, open + 1 - i);
      i = open + 1;
      continue;
    }
    show(i, open - i);
    const std::string label = raw.substr(open + 1, closer.colon - open - 1);
    const int length = displayLength(label);
    // The column is taken before the label is counted: "see {Printing:15} now" gives column 4,
    // length 8, target 15 and the text "see Printing now".
    line.links.push_back(HelpLink{shown, length, closer.target});
    line.text += label;
    shown += length;
    i = closer.close + 1;
  }
  if (i < raw.size()) show(i, raw.size() - i);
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
      // Taken anew after each push_back, which may move the topics; index_ holds positions for the
      // same reason.
      current = &topics_.back();
      std::istringstream list(numbers);
      for (std::string n; std::getline(list, n, ',');) {
        char* end = nullptr;
        const long v = std::strtol(n.c_str(), &end, 10);
        // Parts that are not numbers are skipped, and a number used twice stays with its first
        // topic.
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

// The pointer is good only until the next parse, which clears the topics.
const HelpTopic* THelpFile::topic(int context) const {
  const auto it = index_.find(context);
  return it == index_.end() ? nullptr : &topics_[it->second];
}

// Ascending, as the map keeps them; a topic shared by several contexts appears once for each
// number.
std::vector<int> THelpFile::contexts() const {
  std::vector<int> v;
  for (const auto& [n, at] : index_) v.push_back(n);
  return v;
}

}  // namespace tessaly
