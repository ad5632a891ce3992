#pragma once
// The help file: UTF-8 text, each topic started by a line ".topic N title" (or ".topic N,M,...
// title" for a text shared by several contexts); cross-references are written {text:N}. Lines
// before the first topic are the author's notes and are not shown.
#include <map>
#include <string>
#include <vector>

namespace tessaly {

struct HelpLink {
  int column;  // 0-based, in characters of the shown line
  int length;
  int target;
};

struct HelpLine {
  std::string text;  // as shown, references replaced by their text
  std::vector<HelpLink> links;
};

struct HelpTopic {
  std::string title;
  std::vector<HelpLine> lines;
};

HelpLine parseHelpLine(const std::string& raw);

class THelpFile {
 public:
  bool load(const std::string& path);
  void parse(const std::string& text);

  const HelpTopic* topic(int context) const;
  std::vector<int> contexts() const;

 private:
  std::vector<HelpTopic> topics_;
  std::map<int, std::size_t> index_;
};

// Characters (code points) in a UTF-8 text.
int displayLength(const std::string& utf8);

}  // namespace tessaly
