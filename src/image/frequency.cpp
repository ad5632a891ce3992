#include "image/frequency.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tessaly {
namespace {

// Enough for any whole-MHz part without overflow; a text this large is nonsense anyway and
// stays far beyond anything that can be encoded.
constexpr TenHz kSaturatedMHz = 1000000000;

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool readDecimal(const char* text, std::size_t maxLength, double* value) {
  if (text == nullptr) return false;
  const char* end = text;
  while (std::size_t(end - text) < maxLength && *end != '\0') ++end;
  const char* p = text;
  while (p < end && isBlank(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Only digits or a point may follow: from_chars would also take a second '-', "inf" and "nan".
  if (p == end || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.')) return false;
  double v = 0;
  const auto [stop, ec] = std::from_chars(p, end, v, std::chars_format::general);
  if (ec == std::errc::invalid_argument) return false;
  if (ec == std::errc::result_out_of_range) {
    // The value is left alone then; only the exponent's sign tells overflow from underflow.
    const char* e = std::find_if(p, stop, [](char c) { return c == 'e' || c == 'E'; });
    const bool tiny = e + 1 < stop && e[1] == '-';
    v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  *value = negative ? -v : v;
  return true;
}

TenHz frequencyFromText(const char* text, std::size_t maxLength) {
  double mhz = 0;
  if (!readDecimal(text, maxLength, &mhz) || !(mhz > 0)) return 0;
  if (mhz >= double(kSaturatedMHz)) return kSaturatedMHz * kTenHzPerMHz;
  return std::llround(mhz * double(kTenHzPerMHz));
}

bool frequencyToText(TenHz frequency, char* out, std::size_t outSize) {
  if (out == nullptr || outSize < kFrequencyTextSize) return false;
  if (frequency < 0 || frequency > kMaxFrequencyText) return false;
  std::snprintf(out, outSize, "%03d.%05d", static_cast<int>(frequency / kTenHzPerMHz),
                static_cast<int>(frequency % kTenHzPerMHz));
  return true;
}

}  // namespace tessaly
