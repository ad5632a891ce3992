/*
 * Turns MHz text into whole units, fits the units to a channel-step grid and a range, and turns
 * them back into text. The grid test and the key steps build on snapToStep(), which takes its step
 * size from channelStepUnits(). Nothing is kept between calls.
 */
#include "controls_core/frequency_math.h"

#include <cmath>
#include <cstdio>

#include "data/value_lists.h"

namespace tessaly {

const double channelStepMHz[4] = {0.005, 0.00625, 0.01, 0.0125};

Freq10Hz channelStepUnits(int stepIndex) {
  if (stepIndex < 0 || stepIndex >= kChannelStepCount) stepIndex = 0;
  return kChannelStep10Hz[stepIndex];
}

// Rounds instead of truncating: a product that lands just below a whole unit would otherwise lose
// 10 Hz.
Freq10Hz toUnits(double mhz) { return Freq10Hz(std::llround(mhz * double(kUnitsPerMHz))); }

double toMHz(Freq10Hz units) { return double(units) / double(kUnitsPerMHz); }

bool parseFrequency(const std::string& text, Freq10Hz* units) {
  if (text.empty()) {
    *units = 0;
    return true;
  }
  double v = 0;  // a text that is no number reads as 0
  readDecimal(text.c_str(), text.size(), &v);
  // Far beyond any field's nine characters; keeps llround defined.
  if (!std::isfinite(v) || std::fabs(v) >= 1e12) return false;
  *units = toUnits(v);
  return true;
}

std::string formatFrequency(Freq10Hz units) {
  char text[kFrequencyTextSize];
  return frequencyToText(units, text) ? std::string(text) : formatFrequency(toMHz(units));
}

std::string formatFrequency(double mhz) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%09.5f", mhz);
  return buf;
}

Freq10Hz snapToStep(Freq10Hz units, int stepIndex) {
  const Freq10Hz whole = units / kUnitsPerMHz;
  const Freq10Hz fraction = std::llabs(units % kUnitsPerMHz);
  const Freq10Hz step = channelStepUnits(stepIndex);
  // At step index 1 (625 units) 14512700 splits into 145 MHz and 12700; 12700 / 625 gives 20 whole
  // steps, so the result is 14512500.
  return whole * kUnitsPerMHz + (fraction / step) * step;
}

double snapToStep(double mhz, int stepIndex) { return toMHz(snapToStep(toUnits(mhz), stepIndex)); }

bool isOnStep(Freq10Hz units, int stepIndex) { return snapToStep(units, stepIndex) == units; }

bool inFrequencyRange(Freq10Hz units) {
  return units >= kMinFrequency10Hz && units <= kMaxFrequency10Hz;
}

bool stepFrequency(Freq10Hz units, int stepIndex, bool up, Freq10Hz* result) {
  if (units == 0) return false;
  const Freq10Hz step = channelStepUnits(stepIndex);
  // Snapping comes first, so a value off the grid lands on it too: 14512700 at index 1 goes up to
  // 14513125 and down to 14511875.
  const Freq10Hz next = snapToStep(units, stepIndex) + (up ? step : -step);
  if (!inFrequencyRange(next)) return false;
  *result = next;
  return true;
}

bool frequencyAcceptable(Freq10Hz units, int stepIndex) {
  return units == 0 || (inFrequencyRange(units) && isOnStep(units, stepIndex));
}

}  // namespace tessaly
