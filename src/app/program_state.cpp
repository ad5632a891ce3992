/*
 * Fills the program state in dependency order: paths locate the settings, settings give the port
 * table, and both give the port count.
 */
#include "program_state.h"

#include "platform/serial_driver.h"

namespace tessaly {

void prepareProgramState(TProgramState& state, const char* argv0) {
  state.paths = locateProgram(argv0);
  state.settings = readSettings(state.paths.settingsFile);
  state.comPorts = comPortTable(state.settings);
  state.serialPortCount = comPortCount(state.comPorts, state.settings);
  comSaveVectors(state.comPorts);
}

}  // namespace tessaly
