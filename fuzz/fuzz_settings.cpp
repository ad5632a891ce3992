// Any bytes as the settings file: never a crash, every value trimmed, and the settings written
// back as KEY=value lines read again as the same settings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "state/settings_file.h"

namespace {

bool trimmed(const std::string& v) {
  const std::string blanks = " \t\r";
  return v.empty() || (blanks.find(v.front()) == std::string::npos &&
                       blanks.find(v.back()) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tessaly::Settings;
  const Settings s = tessaly::parseSettings(std::string(reinterpret_cast<const char*>(data), size));
  std::string text;
  for (std::size_t i = 0; i < s.com.size(); ++i) {
    if (!trimmed(s.com[i])) __builtin_trap();
    text += "com" + std::to_string(i + 1) + " = " + s.com[i] + "\n";
  }
  for (const std::string* v : {&s.printer, &s.backup, &s.log})
    if (!trimmed(*v)) __builtin_trap();
  text += "PRN=" + s.printer + "\r\nVERIFY=" + (s.verify ? "1" : "0") + "\nBACKUP=" + s.backup +
          "\nLOG=" + s.log + "\n";
  const Settings again = tessaly::parseSettings(text);
  if (again.com != s.com || again.printer != s.printer || again.verify != s.verify ||
      again.backup != s.backup || again.log != s.log)
    __builtin_trap();
  return 0;
}
