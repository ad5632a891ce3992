/*
 * Formats the serial exchange as fixed-column text lines and hands each to the sink as soon as it
 * is made. Event times are clock readings less zero_, which construction and each opened() set
 * anew, so the count restarts with every opening.
 */
#include "link/exchange_log.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace tessaly {

namespace {

std::int64_t steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string exchangeLogLine(std::int64_t ms, const std::string& kind, const std::string& text) {
  char head[40];
  // The columns take 8 + 2 + 7 + 2 = 19 characters. A kind too long for head is cut by snprintf,
  // but text is joined afterwards and keeps its full length.
  std::snprintf(head, sizeof head, "%8lld  %-7s  ", static_cast<long long>(ms), kind.c_str());
  return head + text;
}

std::string burstText(const std::uint8_t* bytes, std::size_t count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex, ascii;
  hex.reserve(3 * count);
  ascii.reserve(count);
  for (std::size_t i = 0; i < count; i++) {
    if (i) hex += ' ';
    hex += digits[bytes[i] >> 4];
    hex += digits[bytes[i] & 0x0F];
    ascii += bytes[i] >= 0x20 && bytes[i] <= 0x7E ? char(bytes[i]) : '.';
  }
  return hex + "  |" + ascii + "|";
}

TExchangeLog::TExchangeLog(Sink sink, MsClock clock)
    : sink_{std::move(sink)}, clock_{clock ? std::move(clock) : MsClock{steadyMs}} {
  zero_ = clock_();
}

void TExchangeLog::opened(const std::string& text) {
  zero_ = clock_();
  event("open", text);
}

void TExchangeLog::event(const std::string& kind, const std::string& text) {
  sink_(exchangeLogLine(elapsedMs(), kind, text));
}

// The caller supplies the time because a burst is written when it ends but dated by its first
// byte.
void TExchangeLog::burst(const std::string& kind, const std::uint8_t* bytes, std::size_t count,
                         std::int64_t atMs) {
  sink_(exchangeLogLine(atMs, kind, burstText(bytes, count)));
}

std::int64_t TExchangeLog::elapsedMs() const { return clock_() - zero_; }

}  // namespace tessaly
