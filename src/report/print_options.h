#pragma once
// The choices of the Print form, in the form's record layout (its controls in insertion order).
// One program-wide copy keeps the last choices confirmed with OK from one Print to the next.
#include <cstddef>
#include <cstdint>

namespace tessaly {

enum PrintSection : std::uint16_t {
  kPrintCommonData = 1,
  kPrintSystemData = 2,
};

enum PrintRangeMode : std::int16_t {
  kRangeAll = 0,
  kRangeChannel = 1,
};

#pragma pack(push, 1)
struct PrintOptions {
  std::uint16_t sections = kPrintCommonData | kPrintSystemData;
  std::int16_t range = kRangeAll;
  char fromText[3] = {'0', '\0', '\0'};
  char toText[3] = {'0', '\0', '\0'};
};
#pragma pack(pop)

static_assert(sizeof(PrintOptions) == 10, "the Print form's record is 10 bytes");
static_assert(offsetof(PrintOptions, sections) == 0);
static_assert(offsetof(PrintOptions, range) == 2);
static_assert(offsetof(PrintOptions, fromText) == 4);
static_assert(offsetof(PrintOptions, toText) == 7);

// What a set of choices asks to print. first and last are channel numbers as chosen (either
// order): 0 to 99 for "All", else the numbers typed, an empty text counting as 0.
struct PrintSelection {
  bool common = false;
  bool system = false;
  int first = 0;
  int last = 0;
  bool any() const { return common || system; }
};

PrintSelection printSelection(const PrintOptions& options);

}  // namespace tessaly
