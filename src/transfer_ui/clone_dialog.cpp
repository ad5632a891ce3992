/*
 * Drives the transfer engine on the progress window's worker and mirrors its state in the window.
 * The engine must already have been begun when runEngine starts the loop; after each engine call
 * the loop posts a snapshot to stepped on the main thread, which moves the bar or ends the
 * process. The two report methods read the engine directly, so they belong in endProgress, which
 * runs after the worker is joined.
 */
#include "transfer_ui/clone_dialog.h"

#include "messages/messages.h"
#include "messages/port_failure_text.h"
#include "ui/message_box.h"

namespace tessaly {
namespace {

const char* phaseMessage(TransferPhase phase) {
  switch (phase) {
    case TransferPhase::reading:
      return msg::kReading;
    case TransferPhase::writing:
      return msg::kWriting;
    case TransferPhase::verifying:
      return msg::kVerifying;
    default:
      return nullptr;
  }
}

}  // namespace

TCloneDialog::TCloneDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
                           const finalcut::FString& title, TTransferEngine& engine, int port)
    : TProgressDialog{parent, ax, ay, bx, by, title},
      portIndex{std::int16_t(port)},
      engine_{engine} {}

int TCloneDialog::runEngine() {
  linkActive = 0;
  blockAddress = 0;
  shownPhase_ = TransferPhase::linking;
  TTransferEngine& engine = engine_;
  const bool started = runProcess(
      [this, &engine](TStepWorker& w) {
        while (!engine.ended()) {
          if (w.nextStep())
            engine.step();
          else if (w.stopping())
            engine.step();  // which ends it as stopped
          else
            engine.discontinue();
          // Copied on the worker, so that the posted call shows this step's state and does not
          // read the engine while a later step changes it.
          const TransferPhase phase = engine.phase();
          const int block = engine.nextBlock();
          const TransferOutcome outcome = engine.outcome();
          w.post([this, phase, block, outcome] { stepped(phase, block, outcome); });
        }
      },
      [&engine] { engine.requestStop(); });
  return started ? running : idle;
}

void TCloneDialog::stepped(TransferPhase phase, int block, TransferOutcome outcome) {
  if (outcome != TransferOutcome::running) {
    linkActive = 0;
    processEnded(outcome == TransferOutcome::discontinued);
    return;
  }
  linkActive = phase != TransferPhase::linking;
  blockAddress = block * kBlockSize;
  // A null text leaves the message alone, so it is replaced only when the phase changes; linking
  // has no text, and the instructions stay up until reading or writing begins.
  const char* text = phase != shownPhase_ ? phaseMessage(phase) : nullptr;
  shownPhase_ = phase;
  progressed(block, text);
}

bool TCloneDialog::reportNoLink() {
  if (engine_.outcome() != TransferOutcome::noLink) return false;
  // portIndex counts from 0, so 0 is shown as COM1.
  const std::string text =
      serialDriver ? portProblemText(*serialDriver, "COM" + std::to_string(portIndex + 1) + " (" +
                                                        serialDriver->refusedDevice() + ")")
                   : portProblemText(SerialFailure::none);
  titledMessageBox(text, mfOKButton, msg::kWarning);
  return true;
}

void TCloneDialog::reportBackup() {
  const BackupResult& r = engine_.backup();
  if (!r.saved && !r.error.empty())
    titledMessageBox(msg::kBackupFailed + r.error, mfOKButton, msg::kCaution);
}

}  // namespace tessaly
