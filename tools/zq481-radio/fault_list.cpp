/*
 * Parses fault texts into a list and hands the faults out request by request. add() checks every
 * field before it stores anything, so a malformed text leaves the list as it was. take() searches
 * in the order of adding: two faults for one address are used one after the other, and spent ones
 * stay in the list with count 0.
 */
#include "zq481-radio/fault_list.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace tessaly {

namespace {

bool number(const std::string& text, long min, long max, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  // Base 0 accepts "0x20" as 32 but reads "010" as octal 8. errno is cleared first because strtol
  // sets it only on overflow.
  value = std::strtol(text.c_str(), &end, 0);
  return errno == 0 && *end == '\0' && value >= min && value <= max;
}

}  // namespace

bool TFaultList::add(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in{text};
  for (std::string part; std::getline(in, part, ':');) parts.push_back(part);
  if (parts.size() < 2 || parts.size() > 4) return false;

  // arg is the default for ARG; 0 marks a kind that takes none.
  static const struct {
    const char* name;
    TFault::Kind kind;
    int arg;
  } kinds[] = {
      {"nak", TFault::Kind::Nak, 0},     {"silent", TFault::Kind::Silent, 0},
      {"short", TFault::Kind::Short, 0}, {"late", TFault::Kind::Late, 1500},
      {"stray", TFault::Kind::Stray, 4}, {"corrupt", TFault::Kind::Corrupt, 0},
  };

  TFault fault;
  bool known = false;
  for (const auto& k : kinds)
    if (parts[0] == k.name) {
      fault.kind = k.kind;
      fault.arg = k.arg;
      known = true;
    }

  long address = 0, count = 1, arg = fault.arg;
  if (!known || !number(parts[1], 0, 0x7F0, address) || address % 16 != 0) return false;
  if (parts.size() > 2 && !number(parts[2], 1, 1000000, count)) return false;
  if (parts.size() > 3 && !number(parts[3], 1, 60000, arg)) return false;
  // fault.arg still holds the default here: "late:0x20:2:300" passes with delay 300,
  // "nak:0x20:1:5" is refused.
  if (parts.size() > 3 && fault.arg == 0) return false;

  fault.address = std::uint16_t(address);
  fault.count = int(count);
  fault.arg = int(arg);
  faults.push_back(fault);
  return true;
}

const TFault* TFaultList::take(std::uint16_t address) {
  for (auto& fault : faults)
    if (fault.address == address && fault.count > 0) {
      // The caller sees the count already lowered, so 0 means this was the last use.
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
