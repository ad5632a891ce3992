#pragma once
// Frequencies as whole counts of 10 Hz (the fifth decimal of a MHz value), so that the
// "%09.5f" texts of the records convert both ways without floating point error.
#include <cstddef>
#include <cstdint>

#include "data/records.h"

namespace tessaly {

using TenHz = std::int64_t;

constexpr TenHz kTenHzPerMHz = 100000;
// Largest frequency the nine-character text can hold: 999.99999 MHz.
constexpr TenHz kMaxFrequencyText = 1000 * kTenHzPerMHz - 1;

// The number at the start of a text, looking at no more than maxLength characters, as a decimal
// conversion in the C locale reads it: blanks and one sign skipped, digits with an optional '.'
// and an optional exponent ("1.5e2"), whatever the program's locale; no hexadecimal form. Too
// large a value gives an infinity, too small a one 0. False when no number starts the text
// ("inf" and "nan" are none).
bool readDecimal(const char* text, std::size_t maxLength, double* value);

// Reads a frequency text in MHz with readDecimal: reading stops at the first character that
// does not belong to the number, and the value is rounded to five decimals. Text that does not
// start with a number, and negative numbers (no frequency is negative), give 0, "not set up";
// a value beyond any text saturates far above the frequency range.
TenHz frequencyFromText(const char* text, std::size_t maxLength);

template <std::size_t N>
TenHz frequencyFromText(const char (&field)[N]) {
  return frequencyFromText(field, N);
}

// Writes the frequency as "%09.5f" (e.g. 145.12500) into out, which must hold outSize >= 10
// bytes. A value that the text cannot hold (negative, or 1000 MHz and up) writes nothing and
// gives false.
bool frequencyToText(TenHz frequency, char* out, std::size_t outSize);

template <std::size_t N>
bool frequencyToText(TenHz frequency, char (&field)[N]) {
  return frequencyToText(frequency, field, N);
}

}  // namespace tessaly
