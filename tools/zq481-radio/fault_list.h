#ifndef TESSALY_TOOLS_FAULT_LIST_H
#define TESSALY_TOOLS_FAULT_LIST_H

#include <cstdint>
#include <string>
#include <vector>

namespace tessaly {

// One misbehaviour of the simulated radio on the requests for one block.
struct TFault {
  enum class Kind { Nak, Silent, Short, Late, Stray, Corrupt };

  Kind kind{Kind::Nak};
  std::uint16_t address{0};
  int count{1};  // requests it still hits
  int arg{0};    // Late: delay in ms; Stray: number of bytes
};

// The faults given on the command line, used up request by request.
class TFaultList {
 public:
  // "KIND:ADDR[:COUNT[:ARG]]". What is wrong with text, and nothing added; empty when added.
  std::string add(const std::string& text);
  // The fault that hits this request for address, if any; it counts
  // one use. The pointer stays valid for the list's lifetime.
  const TFault* take(std::uint16_t address);

  static const char* name(TFault::Kind kind);

 private:
  std::vector<TFault> faults;
};

}  // namespace tessaly

#endif
