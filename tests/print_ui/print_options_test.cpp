/*
 * Checks how printSelection turns the Print form's raw choices into section flags and a channel
 * range. The From and To texts count only in channel mode; otherwise the range is 0 to 99. Empty
 * text gives 0, and the ends are passed on as typed, so 42 to 7 stays reversed and 999 is not
 * limited.
 */
#include "report/print_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace tessaly {
namespace {

PrintOptions options(std::uint16_t sections, std::int16_t range, const char* from, const char* to) {
  PrintOptions o;
  o.sections = sections;
  o.range = range;
  std::memset(o.fromText, 0, sizeof o.fromText);
  std::memset(o.toText, 0, sizeof o.toText);
  // At most the field's size is copied, so "999" fills it without a NUL; shorter text keeps the
  // zeros set above.
  std::memcpy(o.fromText, from, std::min(std::strlen(from), sizeof o.fromText));
  std::memcpy(o.toText, to, std::min(std::strlen(to), sizeof o.toText));
  return o;
}

TEST(PrintSelection, FollowsTheChoices) {
  struct Case {
    PrintOptions in;
    bool common, system;
    int first, last;
  };
  const Case cases[] = {
      {PrintOptions{}, true, true, 0, 99},  // the first Print of a run
      {options(kPrintSystemData, kRangeAll, "5", "7"), false, true, 0, 99},
      {options(kPrintSystemData, kRangeChannel, "42", "7"), false, true, 42, 7},
      {options(kPrintCommonData | kPrintSystemData, kRangeChannel, "", ""), true, true, 0, 0},
      {options(kPrintCommonData, kRangeChannel, "3", "4"), true, false, 3, 4},
      {options(0, kRangeAll, "0", "0"), false, false, 0, 99},
      {options(kPrintSystemData, kRangeChannel, "999", "12"), false, true, 999, 12},  // no NUL
  };
  for (const Case& c : cases) {
    // Takes a fixed three characters, since a full field has no NUL to stop at.
    SCOPED_TRACE(testing::Message()
                 << c.in.sections << "/" << c.in.range << " " << std::string(c.in.fromText, 3)
                 << " " << std::string(c.in.toText, 3));
    const PrintSelection s = printSelection(c.in);
    EXPECT_EQ(s.common, c.common);
    EXPECT_EQ(s.system, c.system);
    EXPECT_EQ(s.any(), c.common || c.system);
    EXPECT_EQ(s.first, c.first);
    EXPECT_EQ(s.last, c.last);
  }
}

}  // namespace
}  // namespace tessaly
