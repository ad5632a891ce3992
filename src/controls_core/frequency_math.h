#pragma once
// Frequency arithmetic of the frequency fields, in whole 10 Hz units (the fifth decimal of a
// MHz value): 145.12500 MHz is 14512500. Integers keep the channel-step grid exact.
#include <cstdint>
#include <string>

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
Freq10Hz channelStepUnits(int stepIndex);

// Reads a field's text the way the field does: empty is 0; otherwise readDecimal, whatever the
// locale, rounded to five decimals. False when the text does not give a finite number.
// Unlike frequencyFromText, a negative or exponent form keeps its value, so it is refused
// rather than taken for "not set up".
bool parseFrequency(const std::string& text, Freq10Hz* units);
// MHz rounded to five decimals.
Freq10Hz toUnits(double mhz);
double toMHz(Freq10Hz units);
// "%09.5f": 145.12500, 000.00000. A value beyond the nine characters keeps its longer form.
std::string formatFrequency(Freq10Hz units);
std::string formatFrequency(double mhz);

// Moves a frequency down onto the step grid, which restarts at every whole MHz.
Freq10Hz snapToStep(Freq10Hz units, int stepIndex);
double snapToStep(double mhz, int stepIndex);
bool isOnStep(Freq10Hz units, int stepIndex);
bool inFrequencyRange(Freq10Hz units);

// The "+" / "-" keys: one step up or down from the snapped value. False (nothing to do) for 0
// and when the result would leave the range.
bool stepFrequency(Freq10Hz units, int stepIndex, bool up, Freq10Hz* result);

// The check when the dialog closes: 0 ("not set up") always passes, anything else must be in
// range and on the grid.
bool frequencyAcceptable(Freq10Hz units, int stepIndex);

}  // namespace tessaly
