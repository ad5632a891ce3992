#include "state/program_state.h"

namespace tessaly {

void prepareProgramState(TProgramState& state, const char* argv0) {
  state.paths = locateProgram(argv0);
  state.settings =
      readSettings(state.paths.settingsFile, readSettings(state.paths.systemSettingsFile));
  rescanComPorts(state);
}

void rescanComPorts(TProgramState& state) {
  state.comPorts = comPortTable(state.settings);
  state.comPortPresent = comPortsPresent(state.comPorts, state.settings);
  state.serialPortCount = comPortCount(state.comPortPresent);
  state.serialDriver.comSaveVectors(state.comPorts);
}

bool loadDefaults(TProgramState& state) {
  TKVEData& defaults = state.defaultData;
  if (defaults.read(state.paths.defaultsFile)) return true;
  // A read that failed late has already taken the directory and port from the file.
  defaults.reset();
  defaults.comPort = 0;
  defaults.directory = state.paths.startFolder;
  return false;
}

}  // namespace tessaly
