#ifndef TESSALY_TOOLS_RADIO_LOG_H
#define TESSALY_TOOLS_RADIO_LOG_H

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tessaly {

// The radio's exchange log, line for line in the format of zq481 --log, so that the two logs of
// one transfer read side by side:
//   "     123  rx       01 31 34 30 30 33 30 42 36 0D  |.140030B6.|"
// milliseconds since opened() (8 columns), the kind (7 columns), the text.
class TRadioLog {
 public:
  explicit TRadioLog(std::FILE* file);  // nullptr: no log

  void opened(const std::string& text);
  void event(const char* kind, const std::string& text);
  // The bytes in hex and their printable ASCII, at the time they crossed the line.
  void burst(const char* kind, const std::vector<std::uint8_t>& bytes,
             std::chrono::steady_clock::time_point at);

 private:
  void line(std::int64_t ms, const char* kind, const std::string& text);

  std::FILE* file;
  std::int64_t zeroMs;
};

}  // namespace tessaly

#endif
