#pragma once
// A progress window that runs one transfer of the transfer engine, a block per step, on its
// worker, and shows what the engine reports. Derived windows say how a transfer begins and what
// its end shows.
#include <cstdint>

#include "platform/serial_driver.h"
#include "transfer_core/transfer_engine.h"
#include "transfer_ui/progress_dialog.h"

namespace tessaly {

class TCloneDialog : public TProgressDialog {
 public:
  // engine outlives the window (it holds the port, the log and the backups); portIndex 0..3 is
  // COM1..4.
  TCloneDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
               const finalcut::FString& title, TTransferEngine& engine, int portIndex);

  std::int16_t portIndex;
  std::int16_t linkActive = 0;
  std::int32_t blockAddress = 0;
  // The driver under the engine: the port problem message says why it failed, when it can tell.
  const TSerialDriver* serialDriver = nullptr;

 protected:
  // Runs the transfer the engine was begun with: running, or idle when it could not start.
  int runEngine();
  // At the end: shows the port problem of a transfer that never linked; true if there was one.
  bool reportNoLink();
  // At the end: a backup that failed is said once in a Caution box.
  void reportBackup();

  TTransferEngine& engine_;

 private:
  // A step's report, on the main thread.
  void stepped(TransferPhase phase, int block, TransferOutcome outcome);

  TransferPhase shownPhase_ = TransferPhase::idle;
};

}  // namespace tessaly
