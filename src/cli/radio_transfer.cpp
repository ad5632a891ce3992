/*
 * Runs the transfer engine from start to end and turns its outcome into a short result. Reading
 * and writing both set the engine up, step it in one shared loop, then copy its memory out, also
 * after a failure. The loop learns what happened by comparing the engine's phase before and after
 * each step, and moves the meter accordingly.
 */
#include "cli/radio_transfer.h"

#include "link/radio_memory.h"
#include "messages/messages.h"

namespace tessaly {

RadioTransfer::RadioTransfer(TBytePort& port, TClock& clock, TransferProgress& meter,
                             std::function<bool()> interrupted, TransferSafety safety)
    : meter_(meter), engine_(port, clock, std::move(interrupted), safety) {}

TransferResult RadioTransfer::readRadio(int portIndex, RadioImage& image, const TKVEData* base,
                                        const char* backupKind) {
  engine_.beginRead(portIndex, base ? *base : TKVEData{}, base ? backupKind : nullptr);
  run();
  image = engine_.memory();
  return result();
}

TransferResult RadioTransfer::writeRadio(int portIndex, const RadioImage& image,
                                         RadioImage* readBack, const TKVEData& base) {
  engine_.beginWrite(portIndex, image, readBack != nullptr, base);
  run();
  if (readBack) *readBack = engine_.memory();
  return result();
}

namespace {

bool movesBlocks(TransferPhase phase) {
  return phase == TransferPhase::reading || phase == TransferPhase::writing ||
         phase == TransferPhase::verifying;
}

}  // namespace

void RadioTransfer::run() {
  while (!engine_.ended()) {
    const TransferPhase before = engine_.phase();
    const TransferOutcome outcome = engine_.step();
    const TransferPhase after = engine_.phase();
    if (movesBlocks(before)) {
      // The step belongs to the phase it started in, so the last block is counted on the old bar
      // before a new one begins. A failed step ends the bar's line instead.
      const bool moved = outcome != TransferOutcome::blockFailed &&
                         outcome != TransferOutcome::notVerified &&
                         outcome != TransferOutcome::interrupted;
      if (moved)
        meter_.step();
      else
        meter_.interrupt();
    }
    if (before == TransferPhase::writing && after == TransferPhase::readBackLinking)
      meter_.finish(msg::kWriteDone);
    if (movesBlocks(after) && after != before) {
      const bool writing = after == TransferPhase::writing;
      // A write leaves out the bytes below kFirstWriteAddress, so they come off the total;
      // otherwise its bar would stop short of 100%.
      meter_.begin(writing                             ? msg::kWriting
                   : after == TransferPhase::verifying ? msg::kVerifying
                                                       : msg::kReading,
                   (kImageSize - (writing ? kFirstWriteAddress : 0)) / kBlockSize);
    }
  }
}

// Outcomes not listed count as done, as the transfer itself went through. A caller that cares
// about conversion or comparison must also look at engine().outcome(), as the read and verify jobs
// do.
TransferResult RadioTransfer::result() const {
  switch (engine_.outcome()) {
    case TransferOutcome::noLink:
      return TransferResult::portProblem;
    case TransferOutcome::blockFailed:
    case TransferOutcome::discontinued:
      return TransferResult::blockFailed;
    case TransferOutcome::interrupted:
      return TransferResult::interrupted;
    case TransferOutcome::notVerified:
      return TransferResult::notVerified;
    default:
      return TransferResult::done;
  }
}

}  // namespace tessaly
