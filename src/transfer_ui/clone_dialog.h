#pragma once
// A progress window that runs one pass over the radio's memory through the clone link, a block
// per step. Derived windows say what each block does and what happens at the end.
#include <cstdint>
#include <string>

#include "platform/serial_driver.h"
#include "state/backup_store.h"
#include "transfer_ui/progress_dialog.h"

namespace tessaly {

class TCloneLink;
class TExchangeLog;

class TCloneDialog : public TProgressDialog {
 public:
  // portIndex 0..3 is COM1..4.
  TCloneDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
               const finalcut::FString& title, TCloneLink& link, int portIndex);
  ~TCloneDialog() override;

  std::int16_t portIndex;
  std::int16_t linkActive = 0;
  std::int32_t blockAddress = 0;
  // The driver under the link: the port problem message says why it failed, when it can tell.
  const TSerialDriver* serialDriver = nullptr;

  // The safety net, set before the window runs: the exchange log (none when null) and where
  // what a radio held is kept (nowhere unless enabled).
  TExchangeLog* exchangeLog = nullptr;
  BackupPlace backups{false, {}};

 protected:
  // The transfer's outcome as the last line of its log.
  void logResult(const std::string& text);
  // Keeps a memory read whole; a failure is said once in a Caution box.
  void keepBackup(const char* kind, const RadioImage& memory, const TKVEData& data);

  // On the worker: opens the port and puts the radio into clone mode; on success posts message
  // and starts at the first block (running), otherwise closes the port again and gives idle.
  int openLink(const char* message);
  // On the main thread, at the end: shows the port problem of a failed openLink; true if there
  // was one.
  bool reportNoLink();

  TCloneLink& link_;

 private:
  bool noLink_ = false;
  SerialFailure linkFailure_ = SerialFailure::none;
};

}  // namespace tessaly
