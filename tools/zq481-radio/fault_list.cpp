/*
 * Turns fault descriptions into entries and hands them out as requests arrive. add() splits the
 * text at the colons, looks up the kind for its default argument, checks the numbers and stores
 * the entry only when everything has passed. take() then uses up the stored counts, and name()
 * gives the word for a kind. Faults for the same address are used in the order they were added.
 */
#include "zq481-radio/fault_list.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace tessaly {

namespace {

// Base 0 accepts decimal, 0x hex and octal with a leading zero, so 256 and 0x100 are the same.
// Empty text is refused first, since strtol would make it a valid 0. On failure value may have
// been overwritten.
bool number(const std::string& text, long min, long max, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text.c_str(), &end, 0);
  return errno == 0 && *end == '\0' && value >= min && value <= max;
}

}  // namespace

std::string TFaultList::add(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in{text};
  for (std::string part; std::getline(in, part, ':');) parts.push_back(part);
  // getline yields no empty part after a final colon, so "nak:0x100:" would pass as two parts
  // without the last test. Empty text has no parts and is refused before back() is called on it.
  if (parts.size() < 2 || parts.size() > 4 || text.back() == ':')
    return "not KIND:ADDR[:COUNT[:ARG]]";

  static const struct {
    const char* name;
    TFault::Kind kind;
    int arg;
    const char* argIs;
  } kinds[] = {
      {"nak", TFault::Kind::Nak, 0, nullptr},
      {"silent", TFault::Kind::Silent, 0, nullptr},
      {"short", TFault::Kind::Short, 0, nullptr},
      {"late", TFault::Kind::Late, 1500, "a delay in ms"},
      {"stray", TFault::Kind::Stray, 4, "a number of bytes"},
      {"corrupt", TFault::Kind::Corrupt, 0, nullptr},
  };

  TFault fault;
  const char* argIs = nullptr;
  bool known = false;
  for (const auto& k : kinds)
    if (parts[0] == k.name) {
      fault.kind = k.kind;
      fault.arg = k.arg;
      argIs = k.argIs;
      known = true;
    }
  if (!known) return "unknown kind '" + parts[0] + "' (nak, silent, short, late, stray or corrupt)";

  // Parts left out keep these values: "late:0x100" becomes one request delayed by 1500 ms.
  long address = 0, count = 1, arg = fault.arg;
  // 0x105 is 261, which leaves 5 when divided by 16, so it is refused although it lies in the
  // range.
  if (!number(parts[1], 0, 0x7F0, address) || address % 16 != 0)
    return "'" + parts[1] + "' is not a block address (0x0000 to 0x07F0, a multiple of 0x10)";
  if (parts.size() > 2 && !number(parts[2], 1, 1000000, count))
    return "'" + parts[2] + "' is not a count of requests (1 to 1000000)";
  if (parts.size() > 3 && !argIs) return parts[0] + " takes no ARG";
  if (parts.size() > 3 && !number(parts[3], 1, 60000, arg))
    return "'" + parts[3] + "' is not " + argIs + " (1 to 60000)";

  fault.address = std::uint16_t(address);
  fault.count = int(count);
  fault.arg = int(arg);
  faults.push_back(fault);
  return "";
}

const TFault* TFaultList::take(std::uint16_t address) {
  for (auto& fault : faults)
    if (fault.address == address && fault.count > 0) {
      // Counted down before it is returned, so the caller sees how many uses remain. An entry at 0
      // stays in the list but is passed over.
      fault.count--;
      return &fault;
    }
  return nullptr;
}

const char* TFaultList::name(TFault::Kind kind) {
  switch (kind) {
    case TFault::Kind::Nak:
      return "nak";
    case TFault::Kind::Silent:
      return "silent";
    case TFault::Kind::Short:
      return "short";
    case TFault::Kind::Late:
      return "late";
    case TFault::Kind::Stray:
      return "stray";
    case TFault::Kind::Corrupt:
      return "corrupt";
  }
  return "?";
}

}  // namespace tessaly
