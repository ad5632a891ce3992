#pragma once
// The program's link clock in tests that are not about timing (ZQ481_TEST_CLOCK, see
// platform/tick_clock.h): ten times fast against a simulator that answers at once, so a full
// transfer takes a fraction of a second and a silent radio a fraction of three. The environment
// may name another rate for a slow build (1: real time).
#include <cstdlib>
#include <string>

namespace screen {

constexpr const char* kTestClockVariable = "ZQ481_TEST_CLOCK";

inline std::string quickClockRate() {
  static const std::string rate = [] {
    const char* given = std::getenv(kTestClockVariable);
    return std::string(given != nullptr ? given : "10");
  }();
  return rate;
}

}  // namespace screen
