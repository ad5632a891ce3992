#include "cli/batch_status.h"

#include <cstdio>

namespace tessaly {
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

void reportError(const std::string& text) {
  std::fprintf(stderr, "zq481: %s\n", oneLine(text).c_str());
}

void reportError(const std::string& subject, const std::string& text) {
  std::fprintf(stderr, "zq481: %s: %s\n", subject.c_str(), oneLine(text).c_str());
}

}  // namespace tessaly
