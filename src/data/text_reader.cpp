/*
 * Reads text through one window, data_ with size_ and pos_, which covers either the caller's
 * string or the latest chunk from a descriptor. Bytes are looked at through peekAt, which calls
 * fill when the window runs short, and are taken by advance. The line, word and number readers
 * test failed() first and set a failure flag themselves, so one failure stops those that follow.
 */
#include "data/text_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace tessaly {
namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

// A fixed set that does not depend on the locale; the -1 that marks the end is not in it.
bool isSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// fd_ stays -1, so fill refuses at once and the end of the string is the end of the input.
TTextReader::TTextReader(const std::string& bytes) : data_(bytes.data()), size_(bytes.size()) {}

TTextReader::TTextReader(int fd) : fd_(fd) {}

bool TTextReader::fill() {
  if (fd_ < 0 || fdDone_ || bad_) return false;
  // Keep the unread tail so that a CR LF split between chunks is still seen as one line end.
  const std::size_t tail = size_ - pos_;
  std::string next(data_ + pos_, tail);
  next.resize(tail + kChunkSize);
  ssize_t n;
  // A signal can interrupt the read before any byte arrives; that is neither an end nor an error,
  // so it is tried again.
  do {
    n = ::read(fd_, &next[tail], kChunkSize);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    // Remembered so that a descriptor which has reported its end or an error is not read again.
    fdDone_ = true;
    if (n < 0) bad_ = true;
    return false;
  }
  next.resize(tail + static_cast<std::size_t>(n));
  chunk_.swap(next);
  // Must follow the swap: the window now lies in chunk_, and the old bytes go away with next on
  // return.
  data_ = chunk_.data();
  size_ = chunk_.size();
  pos_ = 0;
  return true;
}

int TTextReader::peekAt(std::size_t ahead) {
  // Loops because one read may bring fewer bytes than asked for, as pipes often do.
  while (pos_ + ahead >= size_) {
    if (!fill()) return -1;
  }
  // Without the cast, byte 0xFF could turn into -1 and look like the end.
  return static_cast<unsigned char>(data_[pos_ + ahead]);
}

int TTextReader::peek() {
  const int c = peekAt(0);
  if (c < 0) eof_ = true;
  return c;
}

// A CR without an LF after it is ordinary text.
bool TTextReader::atLineEnd() {
  const int c = peekAt(0);
  return c == '\n' || (c == '\r' && peekAt(1) == '\n');
}

void TTextReader::consumeLineEnd() {
  if (peekAt(0) == '\r') advance();
  advance();
}

void TTextReader::skipSpace() {
  int c;
  while ((c = peek()) >= 0 && isSpace(c)) advance();
}

bool TTextReader::line(std::string& out, std::size_t capacity) {
  out.clear();
  if (failed()) return false;
  bool took = false;
  for (;;) {
    if (peek() < 0) break;
    if (atLineEnd()) {
      consumeLineEnd();
      took = true;
      break;
    }
    // A line that exactly fills the field has had its line end consumed above.
    if (out.size() == capacity) break;
    // With capacity 9, "146.52000" and its line end are taken in one call, because the line end is
    // tested before the capacity. The other order would leave the line end behind, and the next
    // call would return an empty line.
    out.push_back(static_cast<char>(peekAt(0)));
    advance();
    took = true;
  }
  // An empty line counts as taken, and so does a last line without a line end.
  if (!took) failed_ = true;
  return took;
}

// size must be at least 1, as one byte is kept for the NUL.
bool TTextReader::textField(char* field, std::size_t size) {
  std::string text;
  if (!line(text, size - 1)) return false;
  if (!text.empty() && text[0] == '~') text.clear();
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size());
  return true;
}

bool TTextReader::word(std::string& out, std::size_t maxLength) {
  out.clear();
  if (failed()) return false;
  skipSpace();
  int c;
  while (out.size() < maxLength && (c = peek()) >= 0 && !isSpace(c)) {
    out.push_back(static_cast<char>(c));
    advance();
  }
  if (out.empty()) failed_ = true;
  return !out.empty();
}

bool TTextReader::wordField(char* field, std::size_t size) {
  std::string text;
  // Asks for one character more than fits, so that an overlong word shows: for a 4-byte field
  // "123" passes, while "1234" reaches the size and is refused.
  if (!word(text, size)) return false;
  if (text.size() >= size || text.find('\0') != std::string::npos) {
    bad_ = true;
    return false;
  }
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size());
  return true;
}

bool TTextReader::readNumber(long long min, long long max, long long& out) {
  if (failed()) return false;
  skipSpace();
  int c = peek();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    advance();
    c = peek();
  }
  long long value = 0;
  bool digits = false;
  bool inRange = true;
  while (c >= '0' && c <= '9') {
    digits = true;
    if (inRange) {
      value = value * 10 + (c - '0');
      // Checking after each digit keeps value from overflowing. For 16 bits, 32768 exceeds the
      // maximum at its fifth digit; further digits are still consumed but no longer added.
      if ((negative ? -value : value) < min || (negative ? -value : value) > max) inRange = false;
    }
    advance();
    c = peek();
  }
  if (!digits || !inRange) {
    failed_ = true;
    return false;
  }
  out = negative ? -value : value;
  return true;
}

int16_t TTextReader::number16(int16_t keep) {
  long long v;
  if (!readNumber(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), v))
    return keep;
  return static_cast<int16_t>(v);
}

int32_t TTextReader::number32(int32_t keep) {
  long long v;
  if (!readNumber(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v))
    return keep;
  return static_cast<int32_t>(v);
}

// Running into the end here sets eof_ but not failed_.
void TTextReader::skipLine() {
  if (failed()) return;
  int c;
  while ((c = peek()) >= 0) {
    advance();
    if (c == '\n') return;
  }
}

}  // namespace tessaly
