#include "report/print_options.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/records.h"

namespace tessaly {
namespace {

// The form lets at most two digits through; the text may still come unterminated from memory
// that was never the form's.
int channelNumber(const char (&text)[3]) {
  const std::string digits(text, std::find(text, text + sizeof text, '\0'));
  return int(std::strtol(digits.c_str(), nullptr, 10));
}

}  // namespace

PrintSelection printSelection(const PrintOptions& options) {
  PrintSelection s;
  s.common = (options.sections & kPrintCommonData) != 0;
  s.system = (options.sections & kPrintSystemData) != 0;
  if (options.range == kRangeChannel) {
    s.first = channelNumber(options.fromText);
    s.last = channelNumber(options.toText);
  } else {
    s.first = 0;
    s.last = kChannelCount - 1;
  }
  return s;
}

}  // namespace tessaly
