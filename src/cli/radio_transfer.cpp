#include "cli/radio_transfer.h"

#include "cli/interruptible_port.h"
#include "link/clone_link.h"
#include "link/radio_memory.h"
#include "messages/messages.h"

namespace tessaly {
namespace {

RadioTransfer::Block readInto(RadioImage& image) {
  return [&image](TCloneLink& link, std::uint16_t a) {
    if (!link.readBlock(a, image.bytes + a)) return 0;
    // A byte after the last answer means that answer may have been misframed.
    return a + kBlockSize < kImageSize ? 1 : link.confirmQuiet();
  };
}

}  // namespace

RadioTransfer::RadioTransfer(TBytePort& port, TClock& clock, TransferProgress& meter,
                             std::function<bool()> interrupted)
    : port_(port), clock_(clock), meter_(meter), interrupted_(std::move(interrupted)) {}

TransferResult RadioTransfer::readRadio(int portIndex, RadioImage& image) {
  blocksDone_ = 0;
  InterruptiblePort port(port_, interrupted_);
  TCloneLink link(port, clock_);
  if (!link.linkOpen(portIndex)) return failed(TransferResult::portProblem);
  TransferResult r = link.handshake() ? pass(link, msg::kReading, 0, readInto(image), true)
                                      : failed(TransferResult::portProblem);
  link.linkClose();
  return r;
}

TransferResult RadioTransfer::writeRadio(int portIndex, const RadioImage& image,
                                         RadioImage* readBack) {
  blocksDone_ = 0;
  InterruptiblePort port(port_, interrupted_);
  TCloneLink link(port, clock_);
  if (!link.linkOpen(portIndex)) return failed(TransferResult::portProblem);
  if (!link.handshake()) {
    link.linkClose();
    return failed(TransferResult::portProblem);
  }
  TransferResult r = pass(
      link, msg::kWriting, kFirstWriteAddress,
      [&image](TCloneLink& l, std::uint16_t a) { return l.writeBlock(a, image.bytes + a); }, true);
  if (r == TransferResult::done && readBack) {
    meter_.finish(msg::kWriteDone);
    // The protocol has no end of a write; a radio that reads back takes a fresh handshake.
    if (!link.handshake())
      r = failed(TransferResult::notVerified);
    else if ((r = pass(link, msg::kVerifying, 0, readInto(*readBack), false)) ==
             TransferResult::blockFailed)
      r = TransferResult::notVerified;
  }
  link.linkClose();
  return r;
}

TransferResult RadioTransfer::pass(TCloneLink& link, const char* title, int firstAddress,
                                   const Block& block, bool counts) {
  meter_.begin(title, (kImageSize - firstAddress) / kBlockSize);
  for (int address = firstAddress; address < kImageSize; address += kBlockSize) {
    if (interrupted_() || !block(link, std::uint16_t(address))) {
      meter_.interrupt();
      return failed(TransferResult::blockFailed);
    }
    if (counts) blocksDone_++;
    meter_.step();
  }
  return TransferResult::done;
}

// A failure after Ctrl-C is the interruption's doing, not the radio's.
TransferResult RadioTransfer::failed(TransferResult r) const {
  return interrupted_() ? TransferResult::interrupted : r;
}

}  // namespace tessaly
