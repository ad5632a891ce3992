#include "cli/batch_environment.h"

namespace tessaly {

void loadBatchEnvironment(BatchEnvironment& env, const char* argv0) {
  TProgramState& s = env.state;
  // Only what the jobs use: counting the ports would open every serial device.
  s.paths = locateProgram(argv0 ? argv0 : "zq481");
  s.settings = readSettings(s.paths.settingsFile, readSettings(s.paths.systemSettingsFile));
  s.comPorts = comPortTable(s.settings);
  loadDefaults(s);
  s.defaultData.fileName.clear();
}

}  // namespace tessaly
