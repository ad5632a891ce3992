#ifndef TESSALY_TOOLS_REQUEST_PARSER_H
#define TESSALY_TOOLS_REQUEST_PARSER_H

#include <cstdint>
#include <string>
#include <vector>

#include "zq481-radio/radio_frames.h"

namespace tessaly {

// What the radio makes of the bytes the PC sends.
struct TRequest {
  enum class Kind { Handshake, Read, Write, Stray, Bad };

  Kind kind{Kind::Stray};
  std::uint16_t address{0};
  std::uint8_t data[radio::kBlockSize]{};
  std::uint8_t byte{0};  // for Stray
  std::string problem;   // for Bad
};

// Push parser for the radio's side of the link: feed it the received
// bytes one at a time and it hands out handshakes, validated requests and
// the reasons it rejected the rest.
class TRequestParser {
 public:
  void feed(std::uint8_t byte, std::vector<TRequest>& out);
  // No frame is begun.
  bool idle() const { return !inFrame; }

 private:
  std::vector<std::uint8_t> frame;
  bool inFrame{false};
};

}  // namespace tessaly

#endif
