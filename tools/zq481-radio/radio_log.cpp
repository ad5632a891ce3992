/*
 * Writes timed lines to the log file, or nothing when there is no file. event() stamps a line with
 * the present time, while burst() uses the time its caller gives; both go through line(), which
 * does the formatting. Times count from the last opened(), or from construction before that.
 */
#include "zq481-radio/radio_log.h"

namespace tessaly {

namespace {

// The steady clock does not follow changes of the system time, but its start is arbitrary, so only
// differences between two values mean anything.
std::int64_t msOf(std::chrono::steady_clock::time_point at) {
  using namespace std::chrono;
  return duration_cast<milliseconds>(at.time_since_epoch()).count();
}

}  // namespace

TRadioLog::TRadioLog(std::FILE* f) : file{f}, zeroMs{msOf(std::chrono::steady_clock::now())} {}

void TRadioLog::opened(const std::string& text) {
  // The zero is moved first, so the "open" line itself stands at about 0 ms.
  zeroMs = msOf(std::chrono::steady_clock::now());
  event("open", text);
}

void TRadioLog::event(const char* kind, const std::string& text) {
  line(msOf(std::chrono::steady_clock::now()) - zeroMs, kind, text);
}

void TRadioLog::burst(const char* kind, const std::vector<std::uint8_t>& bytes,
                      std::chrono::steady_clock::time_point at) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex, ascii;
  for (std::size_t i = 0; i < bytes.size(); i++) {
    if (i) hex += ' ';
    hex += digits[bytes[i] >> 4];
    hex += digits[bytes[i] & 0x0F];
    // Bytes outside 0x20 to 0x7E become a dot, which keeps control characters out of the log: 01
    // 31 0D shows as ".1.".
    ascii += bytes[i] >= 0x20 && bytes[i] <= 0x7E ? char(bytes[i]) : '.';
  }
  line(msOf(at) - zeroMs, kind, hex + "  |" + ascii + "|");
}

void TRadioLog::line(std::int64_t ms, const char* kind, const std::string& text) {
  if (!file) return;
  std::fprintf(file, "%8lld  %-7s  %s\n", static_cast<long long>(ms), kind, text.c_str());
  // Flushed line by line, so what was logged remains if the process is killed.
  std::fflush(file);
}

}  // namespace tessaly
