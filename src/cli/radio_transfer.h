#pragma once
// One whole transfer between the PC and a radio, without the screen: the transfer engine's
// steps in a loop, its progress on a meter. The port is closed on every way out.
#include <functional>

#include "cli/transfer_progress.h"
#include "image/radio_image.h"
#include "link/byte_port.h"
#include "link/clock.h"
#include "transfer_core/transfer_engine.h"

namespace tessaly {

enum class TransferResult {
  done,
  portProblem,  // the port did not open or the radio did not answer the handshake
  blockFailed,  // a block was not answered after its retries
  interrupted,  // the user stopped it
  notVerified,  // written whole, but the read-back got no handshake or lost a block
};

class RadioTransfer {
 public:
  RadioTransfer(TBytePort& port, TClock& clock, TransferProgress& meter,
                std::function<bool()> interrupted, TransferSafety safety = {});

  // All 128 blocks into image; on failure image holds what was read so far. With base, the
  // memory is converted on it and, with backupKind, kept (engine() tells how both went).
  TransferResult readRadio(int portIndex, RadioImage& image, const TKVEData* base = nullptr,
                           const char* backupKind = nullptr);
  // The blocks from 0x030 on; the radio keeps its own bytes below. With readBack, the write's
  // completion is noted, then the radio is hand-shaken again on the open port and read whole
  // into readBack; the engine compares and keeps it, converted on base.
  TransferResult writeRadio(int portIndex, const RadioImage& image, RadioImage* readBack = nullptr,
                            const TKVEData& base = TKVEData{});

  // Blocks written or read by the last transfer (so far, when it failed); the read-back of a
  // write does not count.
  int blocksDone() const { return engine_.blocksDone(); }
  const TTransferEngine& engine() const { return engine_; }

 private:
  // Steps the engine to its end, the meter following.
  void run();
  TransferResult result() const;

  TransferProgress& meter_;
  TTransferEngine engine_;
};

}  // namespace tessaly
