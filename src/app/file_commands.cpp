#include "app/file_commands.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "messages/commands.h"
#include "ui/message_box.h"
#include "messages/messages.h"
#include "app/my_file_dialog.h"
#include "app/zq481_kve_app.h"
#include "ui/posted_events.h"

namespace tessaly {

void newCommand(TZq481KVEApp& app) {
  if (titledMessageBox(msg::kDeleteEditingData, mfConfirm, msg::kTitleNew, 2) != cmOK) return;
  TKVEData& work = app.state().workData;
  work.fileName.clear();
  work.reset();
  app.state().savedRecords.take(work);
  app.setCaptionText(msg::kCaptionNew);
}

void openCommand(TZq481KVEApp& app) {
  TMyFileDialog dialog{app.desktop(), TMyFileDialog::Kind::open};
  const int closed = dialog.execute();
  // The dialog confirms with either its own button's command or cmOK; both mean the name may be
  // used.
  if (closed != cmFileOpen && closed != cmOK) return;
  openFile(app, dialog.fileName());
}

void openFile(TZq481KVEApp& app, const std::string& name) {
  // Reading goes into a separate object, so a failed read leaves workData untouched and its
  // resultCode still selects the message.
  TKVEData fresh;
  if (fresh.read(name)) {
    // The whole configuration is replaced: nothing of the one edited before stays.
    app.state().workData = std::move(fresh);
    app.state().savedRecords.take(app.state().workData);
    app.captionFromFileName();
  } else {
    titledMessageBox(readFailureText(fresh.resultCode), mfOKButton, msg::kCaution, 0);
  }
  app.setCaptionText(app.captionText());
}

void openAtStart(TZq481KVEApp& app, const std::string& name) {
  // The closures hold their own copy of name because they run after this call has returned; app is
  // held by reference and must still exist then.
  putEvent(&app, [&app, name] { app.runInContext(hcOpen, [&app, name] { openFile(app, name); }); });
}

void saveCommand(TZq481KVEApp& app) {
  TProgramState& s = app.state();
  if (s.workData.fileName.empty()) {
    saveAsCommand(app);
    return;
  }
  if (titledMessageBox(msg::kOverwriteFile, mfConfirm, msg::kTitleSave, 0) != cmOK) return;
  // Directory and port come from defaultData at each save, and they stay in workData even if the
  // write then fails.
  s.workData.directory = s.defaultData.directory;
  s.workData.comPort = s.defaultData.comPort;
  if (s.workData.write())
    s.savedRecords.take(s.workData);
  else
    titledMessageBox(writeFailureText(s.workData.resultCode), mfOKButton, msg::kCaution, 0);
}

void saveAsCommand(TZq481KVEApp& app) {
  TProgramState& s = app.state();
  int closed;
  std::string name;
  {
    TMyFileDialog dialog{app.desktop(), TMyFileDialog::Kind::saveAs};
    if (!s.workData.fileName.empty()) dialog.setFileName(s.workData.fileName);
    closed = dialog.execute();
    if (closed == cmFileReplace || closed == cmOK) {
      name = dialog.fileName();
      std::error_code ec;
      // The error_code form yields false instead of throwing, so a path that can't be examined
      // brings no question and the write itself reports the failure. The answer replaces closed:
      // cmOK passes the test below, a refusal ends the command.
      if (std::filesystem::exists(name, ec))
        closed = titledMessageBox(msg::kOverwriteFile, mfConfirm, msg::kTitleSaveAs, 0);
    }
  }
  if (closed != cmFileReplace && closed != cmOK) return;
  s.workData.directory = s.defaultData.directory;
  s.workData.comPort = s.defaultData.comPort;
  if (s.workData.write(name)) {
    s.savedRecords.take(s.workData);
    app.captionFromFileName();
  } else {
    titledMessageBox(writeFailureText(s.workData.resultCode), mfOKButton, msg::kCaution, 0);
  }
  app.setCaptionText(app.captionText());
}

void deleteCommand(TZq481KVEApp& app) {
  TMyFileDialog dialog{app.desktop(), TMyFileDialog::Kind::remove};
  const int closed = dialog.execute();
  if (closed != cmFileClear && closed != cmOK) return;
  // Only the file goes: workData and its fileName stay as they are, even if that file is the one
  // being edited.
  if (::unlink(dialog.fileName().c_str()) != 0)
    titledMessageBox(msg::kCannotDeleteFile, mfOKButton, msg::kCaution, 0);
}

void registerFileCommands(TZq481KVEApp& app) {
  app.registerCommand(cmNew, [&app] { newCommand(app); });
  app.registerCommand(cmOpen, [&app] { openCommand(app); });
  app.registerCommand(cmSave, [&app] { saveCommand(app); });
  app.registerCommand(cmSaveAs, [&app] { saveAsCommand(app); });
  app.registerCommand(cmDelete, [&app] { deleteCommand(app); });
}

}  // namespace tessaly
