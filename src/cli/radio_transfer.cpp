/*
 * Moves a radio image block by block over a cloning link. readRadio and writeRadio supply a start
 * address and a block function to run, which opens the link, shakes hands, loops over the
 * addresses and closes the link on each way out after opening. The caller gets a TransferResult
 * and ends the progress display itself after success.
 */
#include "cli/radio_transfer.h"

#include "cli/interruptible_port.h"
#include "link/clone_link.h"
#include "state/messages.h"

namespace tessaly {
namespace {

using imagemap::kBlockSize;
using imagemap::kFirstWrittenAddress;
using imagemap::kSize;

}  // namespace

RadioTransfer::RadioTransfer(TBytePort& port, TClock& clock, TransferProgress& meter,
                             std::function<bool()> interrupted)
    : port_(port), clock_(clock), meter_(meter), interrupted_(std::move(interrupted)) {}

TransferResult RadioTransfer::readRadio(int portIndex, RadioImage& image) {
  return run(portIndex, msg::kReading, 0, [&image](TCloneLink& link, std::uint16_t a) {
    if (!link.readBlock(a, image.bytes + a)) return 0;
    // A byte after the last answer means that answer may have been misframed.
    return a + kBlockSize < kSize ? 1 : link.confirmQuiet();
  });
}

TransferResult RadioTransfer::writeRadio(int portIndex, const RadioImage& image) {
  return run(
      portIndex, msg::kWriting, kFirstWrittenAddress,
      [&image](TCloneLink& link, std::uint16_t a) { return link.writeBlock(a, image.bytes + a); });
}

TransferResult RadioTransfer::run(int portIndex, const char* title, int firstAddress,
                                  const std::function<int(TCloneLink&, std::uint16_t)>& block) {
  blocksDone_ = 0;
  InterruptiblePort port(port_, interrupted_);
  TCloneLink link(port, clock_);
  // A failure after Ctrl-C is the interruption's doing, not the radio's.
  auto failed = [this](TransferResult r) {
    return interrupted_() ? TransferResult::interrupted : r;
  };
  if (!link.linkOpen(portIndex)) return failed(TransferResult::portProblem);
  if (!link.handshake()) {
    link.linkClose();
    return failed(TransferResult::portProblem);
  }
  // Begun only after the handshake, so a radio that does not answer leaves no empty bar.
  meter_.begin(title, (kSize - firstAddress) / kBlockSize);
  for (int address = firstAddress; address < kSize; address += kBlockSize) {
    // The flag is checked before each block, so no new block starts after an interruption.
    if (interrupted_() || !block(link, std::uint16_t(address))) {
      link.linkClose();
      meter_.interrupt();
      return failed(TransferResult::blockFailed);
    }
    blocksDone_++;
    meter_.step();
  }
  // Once all blocks are through the result is done, even if a signal came during the last one.
  link.linkClose();
  return TransferResult::done;
}

}  // namespace tessaly
