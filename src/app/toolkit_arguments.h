#pragma once
// The arguments handed to the toolkit: the program's own, plus the toolkit options the program
// always wants. The terminal's font and title are not asked for: a terminal that does not
// answer those questions (most do not, by default) held up the first screen by 300 ms.
// The toolkit's other start-up questions (answerback, identity, palette) are asked in one round
// with one short wait (toolkit_arguments.cpp); its option to skip them has no effect.
#include <string>
#include <vector>

namespace tessaly {

class ToolkitArguments {
 public:
  ToolkitArguments(int argc, char* argv[]);
  ToolkitArguments(const ToolkitArguments&) = delete;
  ToolkitArguments& operator=(const ToolkitArguments&) = delete;

  const int& count() const { return count_; }
  char** values() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
  int count_ = 0;
};

}  // namespace tessaly
