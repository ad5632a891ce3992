// Any bytes as the help file: never a crash; every topic listed can be found, and every link
// lies inside its shown line, in order, without overlapping the one before.
#include <cstddef>
#include <cstdint>
#include <string>

#include "state/help_file.h"

namespace {

void checkLine(const tessaly::HelpLine& line) {
  const int shown = tessaly::displayLength(line.text);
  int from = 0;
  for (const tessaly::HelpLink& link : line.links) {
    if (link.column < from || link.length < 0 || link.column + link.length > shown)
      __builtin_trap();
    from = link.column + link.length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tessaly::THelpFile file;
  file.parse(text);
  for (int context : file.contexts()) {
    const tessaly::HelpTopic* topic = file.topic(context);
    if (!topic) __builtin_trap();
    for (const tessaly::HelpLine& line : topic->lines) checkLine(line);
  }
  // The whole input as one line: a line without '{' is shown as it is.
  const tessaly::HelpLine line = tessaly::parseHelpLine(text);
  checkLine(line);
  if (text.find('{') == std::string::npos && (line.text != text || !line.links.empty()))
    __builtin_trap();
  return 0;
}
