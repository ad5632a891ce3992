#include "transfer_ui/transfer_commands.h"

#include <final/final.h>

#include <utility>

#include <memory>
#include <string>

#include "data/kve_data.h"
#include "link/exchange_log.h"
#include "link/logging_port.h"
#include "platform/log_file.h"
#include "state/backup_store.h"
#include "state/settings_file.h"
#include "ui/message_box.h"
#include "messages/messages.h"
#include "platform/serial_driver.h"
#include "platform/tick_clock.h"
#include "transfer_ui/program_dialog.h"
#include "image/radio_image.h"
#include "transfer_core/transfer_engine.h"
#include "transfer_ui/read_dialog.h"

namespace tessaly {
namespace {

// Window bounds of both transfer windows (centred on the desktop).
constexpr int kWidth = 58, kHeight = 18;

// Runs one transfer window on a transfer engine of its own over the chosen port. The exchange
// log of LOG= is opened first: one that cannot be opened stops the command with a message,
// rather than losing the record unseen. setUp adjusts the window before it runs, finish looks at
// it after.
template <class Dialog, class SetUp, class Finish, class... Args>
void runTransferDialog(const TransferTarget& target, SetUp setUp, Finish finish, Args&&... args) {
  TLogFile logFile;
  std::unique_ptr<TExchangeLog> log;
  if (!target.settings.log.empty()) {
    std::string error;
    if (!logFile.open(target.settings.log, error)) {
      titledMessageBox(msg::kLogCannotOpen + target.settings.log + ": " + error, mfOKButton,
                       msg::kWarning);
      return;
    }
    log = logFile.newExchangeLog();
  }
  TTickClock tickClock;
  std::unique_ptr<TLoggingPort> logged;
  if (log)
    logged = std::make_unique<TLoggingPort>(target.port, *log, target.portName,
                                            target.clock ? 1.0 : tickClock.rate());
  TTransferEngine engine{logged ? static_cast<TBytePort&>(*logged) : target.port,
                         target.clock ? *target.clock : tickClock, target.stopRequested,
                         TransferSafety{log.get(), backupPlace(target.settings.backup)}};
  {
    Dialog dialog{finalcut::FWidget::getMainWidget(), 0, 0, kWidth, kHeight, engine,
                  std::forward<Args>(args)...};
    dialog.transferActive = &target.transferActive;
    dialog.serialDriver = &target.port;
    setUp(dialog);
    dialog.execute();
    finish(dialog);
  }
  if (const std::string why = logFile.cutReason(); !why.empty())
    titledMessageBox(msg::kLogCut + target.settings.log + ": " + why, mfOKButton, msg::kCaution);
  // The window has closed and its worker ended: a transfer a stop cut short says how it left
  // the radio, as the batch job would.
  if (engine.outcome() == TransferOutcome::interrupted && target.stopNotice)
    *target.stopNotice = engine.resultText();
}

}  // namespace

void programToRadio(const TransferTarget& target) {
  switch (buildImage(&target.image, target.workData.commonData, target.workData.systemData)) {
    case ImageResult::ok:
      break;
    case ImageResult::cloningRxNotSet:
      titledMessageBox(msg::kCloningRxNotSet, mfOKButton, msg::kWarning);
      return;
    case ImageResult::outOfMemory:
      titledMessageBox(msg::kOutOfMemory, mfOKButton, msg::kWarning);
      return;
  }
  runTransferDialog<TProgramDialog>(
      target, [&target](TProgramDialog& d) { d.verify = target.settings.verify; },
      [](TProgramDialog&) {}, &target.image, target.portIndex);
}

bool readFromRadio(const TransferTarget& target) {
  bool read = false;
  runTransferDialog<TReadDialog>(
      target, [](TReadDialog&) {}, [&read](TReadDialog& d) { read = d.configurationRead(); },
      &target.image, target.portIndex, target.workData);
  return read;
}

}  // namespace tessaly
