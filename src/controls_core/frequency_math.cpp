/*
 * Converts field text to whole 10 Hz units and back, and steps a frequency along the channel grid.
 * parseFrequency and stepFrequency leave their output untouched when they return false.
 */
#include "controls_core/frequency_math.h"

#include <cmath>
#include <cstdio>

#include "data/value_lists.h"

namespace tessaly {

const double channelStepMHz[4] = {0.005, 0.00625, 0.01, 0.0125};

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
  // toMHz gives a double, so the fallback picks the other overload and does not recurse.
  return frequencyToText(units, text) ? std::string(text) : formatFrequency(toMHz(units));
}

std::string formatFrequency(double mhz) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%09.5f", mhz);
  return buf;
}

bool stepFrequency(Freq10Hz units, int stepIndex, bool up, Freq10Hz* result) {
  if (units == 0) return false;
  const Freq10Hz step = channelStepUnits(stepIndex);
  // Snapping comes first: at a 5 kHz step (500 units) 14512700 snaps to 14512500, so up gives
  // 14513000 and down 14512000.
  const Freq10Hz next = snapToStep(units, stepIndex) + (up ? step : -step);
  if (!inFrequencyRange(next)) return false;
  *result = next;
  return true;
}

}  // namespace tessaly
