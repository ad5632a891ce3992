#pragma once
// Shared fixtures of the data tests: a configuration with every field away from its default,
// scratch folders and byte helpers.
#include <string>
#include <vector>

#include "data/kve_data.h"

namespace tessaly::test {

// Every field of the records differs from its reset value (trunking included, which a
// read always turns off again).
TKVEData fullData();

std::string goldenPath(const std::string& name);
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// The lines of a data file text (without line ends and the final NUL), and back.
std::vector<std::string> splitLines(const std::string& text);
std::string joinLines(const std::vector<std::string>& lines, const char* lineEnd = "\r\n");

// "" when equal, else where the first difference is.
std::string firstDifference(const std::string& expected, const std::string& actual);
// Compares the header values and both records; "" when equal, else the first differing field.
std::string compareData(const TKVEData& expected, const TKVEData& actual);

// A fresh folder removed with everything in it at the end of the scope.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> entries() const;

 private:
  std::string path_;
};

}  // namespace tessaly::test
