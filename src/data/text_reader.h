#pragma once
// A forward-only reader of the data file's text: lines, blank-separated words and decimal
// numbers, with the failure states of a buffered text stream. Once a read fails, every later
// read takes nothing, so a broken file runs through the remaining steps harmlessly and is
// caught by the caller's checks.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tessaly {

class TTextReader {
 public:
  // Reads from a buffer that must outlive the reader.
  explicit TTextReader(const std::string& bytes);
  // Reads from an open file descriptor in chunks; the caller keeps and closes it.
  explicit TTextReader(int fd);

  TTextReader(const TTextReader&) = delete;
  TTextReader& operator=(const TTextReader&) = delete;

  // A read ran into the end of the input.
  bool eof() const { return eof_; }
  // A read took nothing (end of input, or a number with no digits or out of range).
  bool failed() const { return failed_ || bad_; }
  // The input itself could not be read, or a word did not fit its field.
  bool bad() const { return bad_; }

  // A text line of at most capacity characters into `out`. The line end (LF or CR LF) is
  // consumed; a longer line leaves its rest for the next read. Returns false when nothing at
  // all could be taken.
  bool line(std::string& out, std::size_t capacity);
  // The same into a char field of `size` bytes (capacity size - 1), NUL-padded. A line
  // starting with "~" gives an empty field; a line that cannot be read leaves the field as it
  // was.
  bool textField(char* field, std::size_t size);

  // A run of non-blank characters, at most maxLength of them, after skipping white space.
  bool word(std::string& out, std::size_t maxLength);
  // A word into a char field of `size` bytes; a word that does not fit (too long, or holding a
  // NUL) marks the input bad and leaves the field as it was.
  bool wordField(char* field, std::size_t size);

  // A decimal number with optional sign after white space (line ends included). Leading
  // zeros are accepted. No digits, or a value outside the type's range, fails the reader and
  // gives back `keep` (the records are packed, so fields are assigned, never referenced).
  int16_t number16(int16_t keep);
  int32_t number32(int32_t keep);

  // Skips past the next line end (or to the end of the input).
  void skipLine();

 private:
  bool fill();
  int peekAt(std::size_t ahead);  // byte 0..255, or -1 past the end
  int peek();                     // the next byte; sets eof_ at the end
  void advance() { ++pos_; }
  bool atLineEnd();  // positioned at LF or CR LF
  void consumeLineEnd();
  void skipSpace();
  bool readNumber(long long min, long long max, long long& out);

  const char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  int fd_ = -1;
  bool fdDone_ = false;
  std::string chunk_;
  bool eof_ = false;
  bool failed_ = false;
  bool bad_ = false;
};

}  // namespace tessaly
