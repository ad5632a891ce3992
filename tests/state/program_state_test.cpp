/*
 * Checks that loading the defaults file either takes all of it or falls back to the factory port
 * and the start folder. Each case writes its bytes to a file of its own, points a new state at it
 * and compares the result of loadDefaults with the port and directory left in the state.
 */
#include "state/program_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tessaly {
namespace {

TEST(ProgramState, DefaultsFileGivesItsPortOrTheFactoryOne) {
  // The process id in the name keeps two runs at the same time out of each other's folder.
  const std::string dir = std::filesystem::temp_directory_path().string() + "/tessaly-state-" +
                          std::to_string(getpid());
  std::filesystem::create_directories(dir);
  TKVEData good;
  good.comPort = 2;
  good.directory = "/srv/radios";
  TKVEData farPort = good;
  farPort.comPort = -32767;  // a port the menu has no item for
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    bool read;
    int port;
    const char* directory;
  };
  const Case cases[] = {
      {"missing", "", false, 0, "/opt/kve"},
      {"foreign", "OTHER1.00\n/srv/radios\n3\n", false, 0, "/opt/kve"},
      // Damaged after the port line: the port from the file must not stay.
      {"damaged", "ZQ481SV1.00\n/srv/radios\n7\nrubbish\n", false, 0, "/opt/kve"},
      {"port out of range", farPort.toText(), false, 0, "/opt/kve"},
      {"good", good.toText(), true, 2, "/srv/radios"},
  };
  for (const Case& c : cases) {
    // A new state for each case, so a port or directory loaded by one can't hide a failed fallback
    // in the next.
    TProgramState state;
    state.paths.startFolder = "/opt/kve";
    state.paths.defaultsFile = dir + "/" + c.name + ".DEF";
    if (!c.bytes.empty()) std::ofstream(state.paths.defaultsFile, std::ios::binary) << c.bytes;
    EXPECT_EQ(loadDefaults(state), c.read) << c.name;
    EXPECT_EQ(state.defaultData.comPort, c.port) << c.name;
    EXPECT_EQ(state.defaultData.directory, c.directory) << c.name;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessaly
