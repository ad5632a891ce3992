/*
 * Handlers for the options commands, which mostly change defaultData in the program state;
 * registerOptionCommands() ties them to their command numbers.
 */
#include "app/option_commands.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "app/about_box.h"
#include "app/ch_dir_dialog.h"
#include "messages/commands.h"
#include "app/zq481_kve_app.h"

namespace tessaly {

void selectComPort(TZq481KVEApp& app, int index) {
  // Only the number is stored, counted from 0; the application's idle turn sees the change and
  // moves the check mark.
  app.state().defaultData.comPort = int16_t(index);
}

void defaultSettingCommand(TZq481KVEApp& app) {
  TProgramState& s = app.state();
  // defaultData serves as the buffer for the file: filled from the working data, written, then
  // reset.
  s.defaultData.commonData = s.workData.commonData;
  s.defaultData.systemData = s.workData.systemData;
  s.defaultData.systemData.currentChannel = 0;
  // The per-user folder may not exist yet.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(app.defaultsFileName()).parent_path(),
                                      ec);
  s.defaultData.write(app.defaultsFileName());
  s.defaultData.reset();
}

void defaultDirectoryCommand(TZq481KVEApp& app) {
  TChDirDialog dialog{app.desktop()};
  if (dialog.execute() != cmOK) return;
  std::error_code ec;
  // The choice is read back from the process's working directory, not from the dialog; if that
  // fails, the old default stays.
  const auto cwd = std::filesystem::current_path(ec);
  if (!ec) app.state().defaultData.directory = cwd.string();
}

void aboutCommand(TZq481KVEApp& app) {
  TAboutBox box{app.desktop()};
  box.execute();
}

void registerOptionCommands(TZq481KVEApp& app) {
  // n is captured by value, so each handler keeps its own index: cmCom1 + 2 selects 2.
  for (int n = 0; n < 4; ++n) app.registerCommand(cmCom1 + n, [&app, n] { selectComPort(app, n); });
  app.registerCommand(cmDefaultSetting, [&app] { defaultSettingCommand(app); });
  app.registerCommand(cmDefaultDirectory, [&app] { defaultDirectoryCommand(app); });
  app.registerCommand(cmAbout, [&app] { aboutCommand(app); });
}

}  // namespace tessaly
