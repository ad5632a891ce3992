/*
 * Copies text for display, passing printable ASCII, the control characters listed in keep and
 * well-formed UTF-8, and writes other bytes as \x and two hex digits.
 */
#include "messages/shown_text.h"

#include <cstdio>
#include <cstring>

namespace tessaly {
namespace {

// The length of the UTF-8 character at s[i], 0 when the bytes there are none.
std::size_t utf8Length(const std::string& s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  unsigned min = 0;
  unsigned code = 0;
  // C0 and C1 could only begin overlong forms, F5 and above lie past Unicode, and 80 to BF are
  // continuation bytes.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2, min = 0x80, code = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, min = 0x800, code = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, min = 0x10000, code = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; k++) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
    code = (code << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates, the C1 controls and what lies past Unicode are no letters.
  if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ||
      (code >= 0x80 && code <= 0x9F))
    return 0;
  return n;
}

}  // namespace

std::string shownText(const std::string& text, const char* keep) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x7F) {
      out += text[i++];
      continue;
    }
    // The test for 0 is needed because strchr also finds the terminating null of keep.
    if (b != 0 && b < 0x20 && std::strchr(keep, text[i])) {
      out += text[i++];
      continue;
    }
    if (const std::size_t n = b >= 0x80 ? utf8Length(text, i) : 0) {
      out.append(text, i, n);
      i += n;
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(b));
    out += escaped;
    // Only one byte is skipped, so the next is judged afresh: C3 41 becomes \xc3A.
    i++;
  }
  return out;
}

}  // namespace tessaly
