// Any bytes as the defaults file, read from a file as at start-up: never a crash; a file that
// is refused leaves exactly the factory defaults (port COM1, the program's folder), one that is
// taken reads back the same after the program writes it again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "state/program_state.h"

namespace {

// One file per process, removed when the fuzzer exits.
struct ScratchFile {
  std::string path = "/tmp/fuzz_defaults." + std::to_string(getpid()) + ".DEF";
  ~ScratchFile() { std::remove(path.c_str()); }
};

const std::string& scratchFile() {
  static const ScratchFile file;
  return file.path;
}

bool writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaly;
  if (!writeFile(scratchFile(), data, size)) return 0;
  static TProgramState state;
  state.paths.defaultsFile = scratchFile();
  state.paths.directory = "/opt/zq481";
  state.paths.startFolder = "/opt/zq481";
  state.defaultData = TKVEData();
  state.defaultData.comPort = 3;
  state.defaultData.directory = "/elsewhere";

  TKVEData& d = state.defaultData;
  if (!loadDefaults(state)) {
    TKVEData factory;
    factory.comPort = 0;
    factory.directory = "/opt/zq481";
    if (d.comPort != 0 || d.directory != factory.directory || d.toText() != factory.toText())
      __builtin_trap();
    return 0;
  }
  const std::string once = d.toText();
  TKVEData again;
  if (!again.readFromText(once) || again.toText() != once) __builtin_trap();
  return 0;
}
