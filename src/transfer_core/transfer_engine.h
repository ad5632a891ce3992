#pragma once
// One transfer between the PC and a radio, as steps: open the port and hand-shake, one block per
// step, for a write with verify a fresh handshake and the read-back, then the comparison, the
// backup of what was read whole and the exchange log's result line. It has no thread and shows
// nothing: a batch job loops over its steps, a transfer window runs them on its worker and shows
// what the engine reports, so both say and log the same. The port is closed on every way out.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "data/kve_data.h"
#include "image/image_compare.h"
#include "image/radio_image.h"
#include "link/byte_port.h"
#include "link/clock.h"
#include "link/clone_link.h"
#include "state/backup_store.h"
#include "transfer_core/interruptible_port.h"

namespace tessaly {

class TExchangeLog;

// What the engine is busy with; a window's message and a meter's title follow it.
enum class TransferPhase { idle, linking, reading, writing, readBackLinking, verifying, ended };

enum class TransferOutcome {
  running,       // more steps to come
  done,          // read whole and converted, or written (and verified when asked)
  noLink,        // the port did not open or the radio did not answer the handshake
  blockFailed,   // a block was not answered after its retries, or the line went away
  notConverted,  // read whole, but the memory is no configuration (conversion() says why)
  differs,       // written whole, and the read-back differs (difference() says where)
  notVerified,   // written whole, but the read-back got no handshake or lost a block
  discontinued,  // the user ended it between two steps
  interrupted,   // stopped from outside: a signal, the window closed
};

// The safety net around a transfer, all of it optional.
struct TransferSafety {
  TExchangeLog* log = nullptr;  // gets the result line
  BackupPlace backups{false, {}};
  // Held while a backup picks its name, when several radios are read at once.
  std::mutex* backupNaming = nullptr;
};

class TTransferEngine {
 public:
  // stopped is asked before every step and inside every wait of the port; once it gives true
  // the transfer ends as interrupted within one slice of a wait.
  TTransferEngine(TBytePort& port, TClock& clock, std::function<bool()> stopped,
                  TransferSafety safety = {});
  ~TTransferEngine();
  TTransferEngine(const TTransferEngine&) = delete;
  TTransferEngine& operator=(const TTransferEngine&) = delete;

  // The whole memory of the radio on COM portIndex + 1. It converts on a copy of base (records
  // reset, header lines kept); backupKind names the backup of what was read, none when null.
  void beginRead(int portIndex, const TKVEData& base, const char* backupKind);
  // The blocks of image from the first written address on; the radio keeps its own bytes below.
  // With verify the radio is hand-shaken again, read back whole and compared, and what it holds
  // is kept as a verify backup (converted on a copy of base).
  void beginWrite(int portIndex, const RadioImage& image, bool verify, const TKVEData& base);

  // The next step: the first opens the port and hand-shakes, each later one moves one block (the
  // read-back's handshake is a step of its own); the step that ends the transfer also compares,
  // converts, keeps the backup and logs the result. Gives outcome().
  TransferOutcome step();
  // Ends a running transfer between two steps, as the user asked.
  void discontinue();
  // From any thread: as when stopped gives true (the window that runs it is closing).
  void requestStop() { stopRequested_ = true; }

  TransferPhase phase() const { return phase_; }
  TransferOutcome outcome() const { return outcome_; }
  bool ended() const { return outcome_ != TransferOutcome::running; }
  bool isWrite() const { return write_; }
  // The block the next step moves, counted from address 0 (a write starts at block 3).
  int nextBlock() const { return address_ / kBlockSize; }
  // Blocks read, or written (the read-back does not count), so far.
  int blocksDone() const { return blocksDone_; }
  // Every block of the write was taken.
  bool written() const { return write_ && blocksDone_ == kWriteBlocks; }

  // What was read, or read back, so far.
  const RadioImage& memory() const { return memory_; }
  // memory() converted, once the read (or read-back) is whole; conversion() says how it went.
  const TKVEData& configuration() const { return configuration_; }
  ImageResult conversion() const { return conversion_; }
  ImageDifference difference() const { return difference_; }
  // The backup of what was read whole; not saved and no error when there was none to keep.
  const BackupResult& backup() const { return backup_; }
  // The result line the transfer logged (also without a log), once it ended.
  const std::string& resultText() const { return resultText_; }

  static constexpr int kWriteBlocks = (kImageSize - kFirstWriteAddress) / kBlockSize;

 private:
  void begin(int portIndex, bool write, const TKVEData& base);
  TransferOutcome openLink();
  TransferOutcome moveBlock();
  TransferOutcome linkReadBack();
  // After the last block of a read or read-back: the check that nothing followed, then the
  // conversion and the backup.
  TransferOutcome finishRead();
  // A failure while stopped is the stop's doing, not the radio's.
  TransferOutcome failed(TransferOutcome why);
  TransferOutcome end(TransferOutcome outcome);
  void keepBackup(const char* kind);
  std::string resultFor(TransferOutcome outcome) const;

  bool stopped() const { return stopRequested_ || stopped_(); }

  std::atomic<bool> stopRequested_{false};
  std::function<bool()> stopped_;
  InterruptiblePort port_;
  TCloneLink link_;
  TransferSafety safety_;

  bool write_ = false;
  bool verify_ = false;
  int portIndex_ = 0;
  const RadioImage* image_ = nullptr;
  const char* backupKind_ = nullptr;
  TKVEData base_;

  TransferPhase phase_ = TransferPhase::idle;
  TransferOutcome outcome_ = TransferOutcome::running;
  bool open_ = false;
  int address_ = 0;
  int blocksDone_ = 0;
  RadioImage memory_{};
  TKVEData configuration_;
  ImageResult conversion_ = ImageResult::ok;
  ImageDifference difference_;
  BackupResult backup_;
  std::string resultText_;
};

}  // namespace tessaly
