#pragma once
// Random configurations of the kind the forms produce: frequencies on their grids, blank
// channels that differ only in their RX Channel Step, one priority channel at most, Code
// Squelch only without ANI, an OTAK code whenever OTAK is on.
#include <cstring>
#include <random>
#include <string>

#include "data/kve_data.h"

namespace tessaly {

template <std::size_t N>
void setText(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

class ConfigGenerator {
 public:
  explicit ConfigGenerator(unsigned seed) : rng_(seed) {}
  // As a data file gives it back (the trunking bit is never kept by a read).
  TKVEData make();

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool chance(int percent) { return pick(0, 99) < percent; }
  std::string chars(const char* set, int length);
  template <std::size_t N>
  int16_t frequency(char (&field)[N], bool optional);
  void makeCommon(CommonData& c);
  void makeChannel(ChannelData& c, bool& priorityTaken);

  std::mt19937 rng_;
};

}  // namespace tessaly
