#include "image/frequency.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace tessaly {
namespace {

// Enough for any whole-MHz part without overflow; a text this large is nonsense anyway and
// stays far beyond anything that can be encoded.
constexpr TenHz kSaturatedMHz = 1000000000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TenHz frequencyFromText(const char* text, std::size_t maxLength) {
  if (text == nullptr) return 0;
  std::size_t i = 0;
  auto at = [&](std::size_t k) { return k < maxLength ? text[k] : '\0'; };
  while (at(i) != '\0' && std::isspace(static_cast<unsigned char>(at(i)))) ++i;
  if (at(i) == '+') ++i;

  bool anyDigit = false;
  TenHz mhz = 0;
  for (; isDigit(at(i)); ++i) {
    anyDigit = true;
    mhz = mhz * 10 + (at(i) - '0');
    if (mhz > kSaturatedMHz) mhz = kSaturatedMHz;
  }
  TenHz fraction = 0;
  if (at(i) == '.') {
    ++i;
    int places = 0;
    for (; isDigit(at(i)); ++i) {
      anyDigit = true;
      if (places < 5) {
        fraction = fraction * 10 + (at(i) - '0');
      } else if (places == 5 && at(i) >= '5') {
        ++fraction;  // round to five decimals, as "%.5f" does
      }
      ++places;
    }
    for (; places < 5; ++places) fraction *= 10;
  }
  if (!anyDigit) return 0;
  return mhz * kTenHzPerMHz + fraction;
}

bool frequencyToText(TenHz frequency, char* out, std::size_t outSize) {
  if (out == nullptr || outSize < kFrequencyTextSize) return false;
  if (frequency < 0 || frequency > kMaxFrequencyText) return false;
  std::snprintf(out, outSize, "%03d.%05d", static_cast<int>(frequency / kTenHzPerMHz),
                static_cast<int>(frequency % kTenHzPerMHz));
  return true;
}

}  // namespace tessaly
