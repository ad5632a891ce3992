#include "transfer_ui/clone_dialog.h"

#include <ctime>

#include "link/clone_link.h"
#include "link/exchange_log.h"
#include "messages/messages.h"
#include "ui/message_box.h"
#include "messages/port_failure_text.h"

namespace tessaly {

TCloneDialog::TCloneDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
                           const finalcut::FString& title, TCloneLink& link, int port)
    : TProgressDialog{parent, ax, ay, bx, by, title}, portIndex{std::int16_t(port)}, link_{link} {}

TCloneDialog::~TCloneDialog() {
  stopWorker();
  if (linkActive) link_.linkClose();
}

int TCloneDialog::openLink(const char* message) {
  linkActive = 0;
  noLink_ = false;
  const bool opened = link_.linkOpen(portIndex);
  if (!opened || !link_.handshake()) {
    if (opened) link_.linkClose();
    linkFailure_ = serialDriver ? serialDriver->failure() : SerialFailure::none;
    noLink_ = true;
    return idle;
  }
  linkActive = 1;
  blockAddress = 0;
  postMessage(message);
  return running;
}

bool TCloneDialog::reportNoLink() {
  if (!noLink_) return false;
  noLink_ = false;
  titledMessageBox(portProblemText(linkFailure_), mfOKButton, msg::kWarning);
  return true;
}

void TCloneDialog::logResult(const std::string& text) {
  if (!exchangeLog) return;
  std::string line = text;
  for (char& c : line)
    if (c == '\n') c = ' ';
  exchangeLog->event("result", line);
}

void TCloneDialog::keepBackup(const char* kind, const RadioImage& memory, const TKVEData& data) {
  const BackupResult r = saveBackup(backups, kind, memory, data, std::time(nullptr));
  if (!r.saved && !r.error.empty())
    titledMessageBox(msg::kBackupFailed + r.error, mfOKButton, msg::kCaution);
}

}  // namespace tessaly
