#pragma once
// One whole transfer between the PC and a radio, without the screen: open, handshake, every
// block in ascending order, close. The port is closed on every way out.
#include <cstdint>
#include <functional>

#include "link/byte_port.h"
#include "link/clock.h"
#include "link/clone_link.h"
#include "cli/transfer_progress.h"
#include "image/radio_image.h"

namespace tessaly {

enum class TransferResult {
  done,
  portProblem,  // the port did not open or the radio did not answer the handshake
  blockFailed,  // a block was not answered after its retries
  interrupted,  // the user stopped it
};

class RadioTransfer {
 public:
  RadioTransfer(TBytePort& port, TClock& clock, TransferProgress& meter,
                std::function<bool()> interrupted);

  // All 128 blocks into image; on failure image holds what was read so far.
  TransferResult readRadio(int portIndex, RadioImage& image);
  // The blocks from 0x030 on; the radio keeps its own bytes below.
  TransferResult writeRadio(int portIndex, const RadioImage& image);

  // Blocks moved by the last transfer (so far, when it failed).
  int blocksDone() const { return blocksDone_; }

 private:
  // block(link, address) moves one block and answers 1 on success.
  TransferResult run(int portIndex, const char* title, int firstAddress,
                     const std::function<int(TCloneLink&, std::uint16_t)>& block);

  TBytePort& port_;
  TClock& clock_;
  TransferProgress& meter_;
  std::function<bool()> interrupted_;
  int blocksDone_ = 0;
};

}  // namespace tessaly
