#include "controls_core/frequency_math.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace tessaly {
namespace {

enum class Op { plus, minus, check, restep };

struct Case {
  const char* text;
  int step;  // 0 5 kHz, 1 6.25 kHz, 2 10 kHz, 3 12.5 kHz
  Op op;
  int arg;             // restep: the new step
  const char* expect;  // plus/minus/restep: the text afterwards; check: "ok" or "refused"
};

const Case kCases[] = {
    {"145.00000", 3, Op::plus, 0, "145.01250"},
    {"145.01250", 3, Op::minus, 0, "145.00000"},
    {"519.99500", 0, Op::plus, 0, "519.99500"},
    {"100.00000", 0, Op::minus, 0, "100.00000"},
    {"519.98750", 3, Op::plus, 0, "519.98750"},
    {"000.00000", 3, Op::plus, 0, "000.00000"},
    {"", 3, Op::minus, 0, ""},
    // An off-grid value steps from the grid point below it.
    {"145.00700", 0, Op::plus, 0, "145.01000"},
    {"145.00700", 0, Op::minus, 0, "145.00000"},
    {"145.99375", 1, Op::plus, 0, "146.00000"},
    {"145.00625", 1, Op::check, 0, "ok"},
    {"145.00630", 1, Op::check, 0, "refused"},
    {"145.00000", 3, Op::check, 0, "ok"},
    {"145.00500", 3, Op::check, 0, "refused"},
    {"145.00500", 0, Op::check, 0, "ok"},
    {"145.1", 0, Op::check, 0, "ok"},
    {"", 3, Op::check, 0, "ok"},
    {"000.00000", 2, Op::check, 0, "ok"},
    {"099.99500", 0, Op::check, 0, "refused"},
    {"520.00000", 0, Op::check, 0, "refused"},
    {"519.99500", 0, Op::check, 0, "ok"},
    {"100.00000", 3, Op::check, 0, "ok"},
    {"145.01250", 3, Op::restep, 2, "145.01000"},
    {"145.01000", 2, Op::restep, 3, "145.00000"},
    {"145.99999", 0, Op::restep, 1, "145.99375"},
};

// What the field does with its text, through the free functions.
std::string apply(const Case& c) {
  Freq10Hz units = 0;
  if (!parseFrequency(c.text, &units)) return "unreadable";
  switch (c.op) {
    case Op::plus:
    case Op::minus: {
      Freq10Hz next = 0;
      return stepFrequency(units, c.step, c.op == Op::plus, &next) ? formatFrequency(next)
                                                                   : std::string(c.text);
    }
    case Op::check:
      return frequencyAcceptable(units, c.step) ? "ok" : "refused";
    case Op::restep:
      return inFrequencyRange(units) ? formatFrequency(snapToStep(units, c.arg))
                                     : std::string(c.text);
  }
  return "";
}

TEST(FrequencyMath, StepsChecksAndResnapsLikeTheField) {
  for (const Case& c : kCases)
    EXPECT_EQ(apply(c), c.expect) << "text '" << c.text << "' step " << c.step << " op "
                                  << int(c.op);
}

TEST(FrequencyMath, ReadsAndWritesTheFieldText) {
  Freq10Hz u = -1;
  EXPECT_TRUE(parseFrequency("", &u));
  EXPECT_EQ(u, 0);
  EXPECT_TRUE(parseFrequency("145.12500", &u));
  EXPECT_EQ(u, 14512500);
  EXPECT_EQ(formatFrequency(Freq10Hz{0}), "000.00000");
  EXPECT_EQ(formatFrequency(145.125), "145.12500");
  // Rounded to five decimals before it is snapped.
  EXPECT_EQ(snapToStep(145.0124999, 3), 145.0125);
  EXPECT_EQ(snapToStep(145.0124, 3), 145.0);
  EXPECT_EQ(snapToStep(145.0125, 3), 145.0125);
}

// Every value with five decimals in range, on each step: the grid test of the field and the
// check on closing agree with "the five decimals are a multiple of the step", also after the
// text has gone through its double conversion.
TEST(FrequencyMath, GridRuleHoldsForEveryFiveDecimalValue) {
  // The rule, once for each fraction of a MHz.
  std::vector<std::array<bool, 4>> onGrid(static_cast<std::size_t>(kUnitsPerMHz));
  for (Freq10Hz f = 0; f < kUnitsPerMHz; ++f)
    for (int step = 0; step < 4; ++step)
      onGrid[std::size_t(f)][std::size_t(step)] = f % channelStepUnits(step) == 0;
  long failures = 0;
  for (Freq10Hz u = kMinFrequency10Hz; u <= kMaxFrequency10Hz; ++u) {
    // What strtod gives for the text "%09.5f" of u: the nearest double to u / 100000.
    const double mhz = double(u) / 100000.0;
    const Freq10Hz read = toUnits(mhz);
    if (read != u) ++failures;
    const std::array<bool, 4>& rule = onGrid[std::size_t(u % kUnitsPerMHz)];
    for (int step = 0; step < 4; ++step) {
      const bool on = rule[std::size_t(step)];
      if (isOnStep(read, step) != on || frequencyAcceptable(read, step) != on ||
          (snapToStep(mhz, step) == mhz) != on)
        ++failures;
    }
    if (u % 9973 == 0 && std::strtod(formatFrequency(u).c_str(), nullptr) != mhz) ++failures;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tessaly
