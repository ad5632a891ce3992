// Feeds arbitrary bytes to the data file reader. Besides not crashing, whatever it accepts must
// be written back in a form it accepts again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/kve_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tessaly::TKVEData d;
  if (d.readFromText(bytes)) {
    const std::string once = d.toText();
    tessaly::TKVEData again;
    if (!again.readFromText(once) || again.toText() != once) __builtin_trap();
  }
  return 0;
}
