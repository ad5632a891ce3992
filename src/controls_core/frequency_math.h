#pragma once
// Frequency arithmetic of the frequency fields, in whole 10 Hz units (the fifth decimal of a
// MHz value): 145.12500 MHz is 14512500. Integers keep the channel-step grid exact.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/value_lists.h"
#include "image/frequency.h"

namespace tessaly {

using Freq10Hz = TenHz;

constexpr double minFrequency = 100.0;    // MHz
constexpr double maxFrequency = 519.995;  // MHz
constexpr Freq10Hz kMinFrequency10Hz = 10000000;
constexpr Freq10Hz kMaxFrequency10Hz = 51999500;
constexpr Freq10Hz kUnitsPerMHz = kTenHzPerMHz;

// Channel steps in MHz by step index (5, 6.25, 10, 12.5 kHz).
extern const double channelStepMHz[4];
// The same in 10 Hz units; an index outside 0..3 counts as 0.
inline Freq10Hz channelStepUnits(int stepIndex) {
  if (stepIndex < 0 || stepIndex >= kChannelStepCount) stepIndex = 0;
  return kChannelStep10Hz[stepIndex];
}

// Reads a field's text the way the field does: empty is 0; otherwise readDecimal, whatever the
// locale, rounded to five decimals. False when the text does not give a finite number.
// Unlike frequencyFromText, a negative or exponent form keeps its value, so it is refused
// rather than taken for "not set up".
bool parseFrequency(const std::string& text, Freq10Hz* units);
// MHz rounded to five decimals.
inline Freq10Hz toUnits(double mhz) { return Freq10Hz(std::llround(mhz * double(kUnitsPerMHz))); }
inline double toMHz(Freq10Hz units) { return double(units) / double(kUnitsPerMHz); }
// "%09.5f": 145.12500, 000.00000. A value beyond the nine characters keeps its longer form.
std::string formatFrequency(Freq10Hz units);
std::string formatFrequency(double mhz);

// Moves a frequency down onto the step grid, which restarts at every whole MHz. These few integer
// steps are inline, so that a loop over every value in range costs little.
inline Freq10Hz snapToStep(Freq10Hz units, int stepIndex) {
  const Freq10Hz whole = units / kUnitsPerMHz;
  const Freq10Hz fraction = std::llabs(units % kUnitsPerMHz);
  const Freq10Hz step = channelStepUnits(stepIndex);
  return whole * kUnitsPerMHz + (fraction / step) * step;
}
inline double snapToStep(double mhz, int stepIndex) {
  return toMHz(snapToStep(toUnits(mhz), stepIndex));
}
inline bool isOnStep(Freq10Hz units, int stepIndex) {
  return snapToStep(units, stepIndex) == units;
}
inline bool inFrequencyRange(Freq10Hz units) {
  return units >= kMinFrequency10Hz && units <= kMaxFrequency10Hz;
}

// The "+" / "-" keys: one step up or down from the snapped value. False (nothing to do) for 0
// and when the result would leave the range.
bool stepFrequency(Freq10Hz units, int stepIndex, bool up, Freq10Hz* result);

// The check when the dialog closes: 0 ("not set up") always passes, anything else must be in
// range and on the grid.
inline bool frequencyAcceptable(Freq10Hz units, int stepIndex) {
  return units == 0 || (inFrequencyRange(units) && isOnStep(units, stepIndex));
}

}  // namespace tessaly
