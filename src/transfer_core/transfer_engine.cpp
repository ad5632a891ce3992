/*
 * Runs one transfer as a state machine that the caller drives with step(). A begin call resets the
 * state; the first step opens the port and shakes hands, and later ones move a block each until
 * the address reaches the image size. A write with verify then links again and reads the whole
 * memory back into memory_. Once a transfer is under way, its failures, stops and successes go
 * through end(), which closes the port, fixes the outcome and logs the result.
 */
#include "transfer_core/transfer_engine.h"

#include <ctime>
#include <utility>

#include "link/exchange_log.h"
#include "link/radio_memory.h"
#include "messages/messages.h"
#include "messages/safety_texts.h"

namespace tessaly {
namespace {

std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

}  // namespace

TTransferEngine::TTransferEngine(TBytePort& port, TClock& clock, std::function<bool()> stopped,
                                 TransferSafety safety)
    : stopped_(stopped ? std::move(stopped) : [] { return false; }),
      port_(port, [this] { return this->stopped(); }),
      link_(port_, clock),
      safety_(safety) {}

TTransferEngine::~TTransferEngine() {
  // Closes the port only; a transfer dropped halfway logs no result.
  if (open_) link_.linkClose();
}

void TTransferEngine::beginRead(int portIndex, const TKVEData& base, const char* backupKind) {
  begin(portIndex, false, base);
  image_ = nullptr;
  verify_ = false;
  backupKind_ = backupKind;
}

void TTransferEngine::beginWrite(int portIndex, const RadioImage& image, bool verify,
                                 const TKVEData& base) {
  begin(portIndex, true, base);
  // Only the address is kept: the image must stay alive and unchanged until the transfer ends, as
  // the comparison after a read-back uses it again.
  image_ = &image;
  verify_ = verify;
  backupKind_ = backupkind::kVerify;
}

void TTransferEngine::begin(int portIndex, bool write, const TKVEData& base) {
  // A transfer still open is closed without a result. A stop asked for by requestStop() is not
  // cleared here, so it ends the next transfer as well.
  if (open_) link_.linkClose();
  open_ = false;
  write_ = write;
  portIndex_ = portIndex;
  base_ = base;
  phase_ = TransferPhase::linking;
  outcome_ = TransferOutcome::running;
  address_ = 0;
  blocksDone_ = 0;
  memory_ = RadioImage{};
  configuration_ = base;
  conversion_ = ImageResult::ok;
  difference_ = ImageDifference{};
  backup_ = BackupResult{};
  resultText_.clear();
}

TransferOutcome TTransferEngine::step() {
  // Further calls after the end change nothing and give the same outcome.
  if (ended() || phase_ == TransferPhase::idle) return outcome_;
  if (stopped()) return end(TransferOutcome::interrupted);
  switch (phase_) {
    case TransferPhase::linking:
      return openLink();
    case TransferPhase::readBackLinking:
      return linkReadBack();
    default:
      return moveBlock();
  }
}

void TTransferEngine::discontinue() {
  if (!ended() && phase_ != TransferPhase::idle) end(TransferOutcome::discontinued);
}

TransferOutcome TTransferEngine::openLink() {
  if (!link_.linkOpen(portIndex_)) return failed(TransferOutcome::noLink);
  // Set before the handshake so that a failure there still closes the port in end().
  open_ = true;
  // The port is open and nothing has been sent yet: the place to refuse a port before the radio
  // is spoken to.
  if (!link_.handshake()) return failed(TransferOutcome::noLink);
  phase_ = write_ ? TransferPhase::writing : TransferPhase::reading;
  address_ = write_ ? kFirstWriteAddress : 0;
  return outcome_;
}

TransferOutcome TTransferEngine::moveBlock() {
  const auto at = std::uint16_t(address_);
  if (phase_ == TransferPhase::writing) {
    if (!link_.writeBlock(at, image_->bytes + at)) return failed(TransferOutcome::blockFailed);
    blocksDone_++;
    address_ += kBlockSize;
    if (address_ < kImageSize) return outcome_;
    if (!verify_) return end(TransferOutcome::done);
    // The handshake waits for the next step, which lets the caller show the new phase or stop in
    // between.
    phase_ = TransferPhase::readBackLinking;
    return outcome_;
  }
  const TransferOutcome lost = phase_ == TransferPhase::verifying ? TransferOutcome::notVerified
                                                                  : TransferOutcome::blockFailed;
  if (!link_.readBlock(at, memory_.bytes + at)) return failed(lost);
  if (phase_ == TransferPhase::reading) blocksDone_++;
  address_ += kBlockSize;
  return address_ < kImageSize ? outcome_ : finishRead();
}

// The protocol has no end of a write; a radio that reads back takes a fresh handshake.
TransferOutcome TTransferEngine::linkReadBack() {
  if (!link_.handshake()) return failed(TransferOutcome::notVerified);
  phase_ = TransferPhase::verifying;
  address_ = 0;
  return outcome_;
}

TransferOutcome TTransferEngine::finishRead() {
  const bool readBack = phase_ == TransferPhase::verifying;
  // A byte after the last answer means that answer may have been misframed.
  if (!link_.confirmQuiet()) {
    // moveBlock has already counted the last block, so it is taken back and the count ends one
    // short of the whole.
    if (!readBack) blocksDone_--;  // incomplete: nothing gets converted
    return failed(readBack ? TransferOutcome::notVerified : TransferOutcome::blockFailed);
  }
  // The copy brings the header lines along, and reset() clears the records before the image is
  // parsed into them.
  configuration_ = base_;
  configuration_.reset();
  conversion_ = parseImage(&memory_, &configuration_.commonData, &configuration_.systemData);
  if (conversion_ == ImageResult::ok && backupKind_) keepBackup(backupKind_);
  // For a plain read the conversion decides the outcome. For a read-back only the comparison does,
  // so a memory that matches but does not convert is still done, without a backup.
  if (!readBack)
    return end(conversion_ == ImageResult::ok ? TransferOutcome::done
                                              : TransferOutcome::notConverted);
  difference_ = compareWrittenBlocks(*image_, memory_);
  return end(difference_.matches() ? TransferOutcome::done : TransferOutcome::differs);
}

TransferOutcome TTransferEngine::failed(TransferOutcome why) {
  // A stop makes the port report the line as gone, which reaches this point as an ordinary link
  // failure; asking again tells the two apart.
  return end(stopped() ? TransferOutcome::interrupted : why);
}

TransferOutcome TTransferEngine::end(TransferOutcome outcome) {
  if (open_) link_.linkClose();
  open_ = false;
  outcome_ = outcome;
  // Must run before phase_ becomes ended, because resultFor reads the phase to tell a discontinued
  // read-back from a discontinued write.
  resultText_ = oneLine(resultFor(outcome));
  // The one place the outcome reaches the log; a log that cannot take it is the log's to report.
  if (safety_.log) safety_.log->event("result", resultText_);
  phase_ = TransferPhase::ended;
  return outcome_;
}

void TTransferEngine::keepBackup(const char* kind) {
  std::unique_lock<std::mutex> naming;
  // Radios read at once pick their names one after the other, so no two take the same name.
  if (safety_.backupNaming) naming = std::unique_lock<std::mutex>{*safety_.backupNaming};
  // The lock is held until the save returns, not just while the name is chosen. The result is only
  // stored; a failed save does not change the transfer's outcome.
  backup_ = saveBackup(safety_.backups, kind, memory_, configuration_, std::time(nullptr));
}

std::string TTransferEngine::resultFor(TransferOutcome outcome) const {
  const bool readBack =
      phase_ == TransferPhase::readBackLinking || phase_ == TransferPhase::verifying;
  switch (outcome) {
    case TransferOutcome::running:
      break;
    case TransferOutcome::done:
      return !write_ ? msg::kReadDone : verify_ ? msg::kVerified : msg::kWriteDone;
    case TransferOutcome::noLink:
    case TransferOutcome::blockFailed:
      return write_ ? msg::kWriteFailed : msg::kReadFailed;
    case TransferOutcome::notConverted:
      return msg::kConvertNG;
    case TransferOutcome::differs:
      return verifyFailedText(difference_);
    case TransferOutcome::notVerified:
      return msg::kNotVerified;
    case TransferOutcome::discontinued:
      return readBack ? msg::kReadBackDiscontinued : msg::kDiscontinued;
    case TransferOutcome::interrupted:
      // A write stopped before its first block gets the same text as a read. After some blocks it
      // is an interrupted write, and after all kWriteBlocks only the read-back was cut off.
      if (!write_ || blocksDone_ == 0) return msg::kInterrupted;
      return written() ? msg::kReadBackInterrupted : msg::kWriteInterrupted;
  }
  return std::string();
}

}  // namespace tessaly
