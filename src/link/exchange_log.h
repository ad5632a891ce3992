#ifndef TESSALY_LINK_EXCHANGE_LOG_H
#define TESSALY_LINK_EXCHANGE_LOG_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tessaly {

// The serial exchange log: one line per event, the same on the PC side and
// in the radio simulator, so that the two logs of one transfer can be read
// side by side. A line is
//   "     123  tx       01 31 34 30 30 33 30 42 36 0D  |.140030B6.|"
// milliseconds since the port was opened (right-aligned in 8 columns), the
// kind in 7 columns, then its text. Kinds: open, close, tx, rx (bytes as
// hex and printable ASCII), retry, timeout, result, note.

// One whole line, without the line end.
std::string exchangeLogLine(std::int64_t ms, const std::string& kind, const std::string& text);
// "01 31 0D  |.1.|": every byte in hex, then the bytes 0x20..0x7E as they
// are and the others as '.'.
std::string burstText(const std::uint8_t* bytes, std::size_t count);

// Hands finished lines to a sink (a file, a test's vector). Times count
// from the last opened() (from construction before the first one).
class TExchangeLog {
 public:
  using Sink = std::function<void(const std::string& line)>;
  using MsClock = std::function<std::int64_t()>;

  // clock gives milliseconds on any steady base; the default is the
  // system's steady clock.
  explicit TExchangeLog(Sink sink, MsClock clock = {});

  void opened(const std::string& text);
  void event(const std::string& kind, const std::string& text);
  void burst(const std::string& kind, const std::uint8_t* bytes, std::size_t count,
             std::int64_t atMs);
  // Milliseconds since the last opened().
  std::int64_t elapsedMs() const;
  // The same for a reading of the clock taken earlier or later.
  std::int64_t sinceOpened(std::int64_t clockMs) const { return clockMs - zero_; }

 private:
  Sink sink_;
  MsClock clock_;
  std::int64_t zero_ = 0;
};

}  // namespace tessaly

#endif
