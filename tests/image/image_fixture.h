/*
 * Fills fixed-size text fields and prints bytes as spaced hex for comparison.
 */
#pragma once
// Shared helpers of the image tests.
#include <cstdio>
#include <cstring>
#include <string>

#include "data/kve_data.h"
#include "image/radio_image.h"

namespace tessaly {

template <std::size_t N>
void setText(char (&field)[N], const std::string& text) {
  // Clears the whole field first, so records holding equal text also compare equal under memcmp.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

inline std::string hexBytes(const std::uint8_t* b, int n) {
  std::string s;
  char buf[4];
  for (int i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", b[i]);
    s += buf;
  }
  return s;
}

}  // namespace tessaly
