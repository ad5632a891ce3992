// Feeds arbitrary bytes to the YAML and the CSV import. Besides not crashing, whatever either
// accepts must export to a text that imports again to the same configuration and text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/config_export.h"
#include "text/config_import.h"

namespace {

template <typename Import, typename Export>
void roundTrip(const std::string& bytes, Import import, Export exportText) {
  tessaly::TKVEData first;
  if (!import(bytes, first).empty()) return;
  const std::string text = exportText(first);
  tessaly::TKVEData again;
  if (!import(text, again).empty()) __builtin_trap();
  if (again.toText() != first.toText() || exportText(again) != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  roundTrip(bytes, tessaly::importYaml, tessaly::exportYaml);
  roundTrip(bytes, tessaly::importCsv, tessaly::exportCsv);
  return 0;
}
