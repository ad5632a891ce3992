#ifndef TESSALY_LINK_CLONE_LINK_H
#define TESSALY_LINK_CLONE_LINK_H

#include <cstdint>

#include "link/byte_port.h"
#include "link/clock.h"

namespace tessaly {

// The PC's side of the cloning link. A transfer is linkOpen, handshake,
// one readBlock or writeBlock per 16-byte block in ascending order, then
// linkClose; each call is complete in itself (but for the check below), so
// a dialog can run one block per step. Results are 1/0 (true/false); nothing is shown or thrown.
//
// A read answer is exactly 38 bytes and the radio then stays silent until
// the next request. Only its data characters are examined, so one or two
// stray bytes ahead of it, or an earlier answer slipped in, would shift the
// block unseen; the bytes left over betray it. Any byte that arrives after
// an accepted read answer and before the next request therefore fails the
// next block operation (or handshake) at once, without sending; the block
// already returned is suspect, so the whole transfer counts as failed. A
// read transfer must end with confirmQuiet for its last block.
class TCloneLink {
 public:
  TCloneLink(TBytePort& port, TClock& clock);

  // Opens COM portIndex + 1 (0..3) at 9600 baud 8N1; false when the port
  // does not exist or is busy.
  bool linkOpen(int portIndex);
  void linkClose();

  // 1 when the radio answered CAN with ACK within three attempts, else 0.
  int handshake();
  // 1 and the 16 bytes at address in dst; 0 (dst unchanged) after three
  // missing or malformed answers, or at once when the line is gone.
  int readBlock(std::uint16_t address, std::uint8_t* dst);
  // 1 when the radio acknowledged the block; 0 after three missing or
  // negative answers, or at once when the line is gone.
  int writeBlock(std::uint16_t address, const std::uint8_t* src);

  // Call after the last readBlock of a transfer and treat 0 as a failed
  // read: waits 20 ms and returns 1 when nothing arrived after the last
  // accepted answer. 0 when something did, when the line went away, or
  // when the last operation was not an accepted readBlock.
  int confirmQuiet();

  // Hands bytes to the port until all are taken, the port refuses one,
  // or the one-second limit passed; returns how many were taken.
  int sendTimed(const std::uint8_t* bytes, int count);
  // Stores bytes until count arrived, the one-second limit (for the whole
  // reply) passed, or the line went away; returns how many were stored.
  int receiveTimed(std::uint8_t* buffer, int count);

 private:
  // False, at once, when mustBeQuiet and anything was waiting.
  bool pauseBeforeRequest(bool mustBeQuiet);
  bool takeAnswerAccepted();
  int discardWaiting();
  bool limitPassed(std::uint32_t start);

  static constexpr int kAttempts = 3;
  static constexpr int kPauseMs = 20;
  // "More than 18 ticks": about one second of the 18.2 Hz count.
  static constexpr std::uint32_t kLimitTicks = 18;

  TBytePort& port;
  TClock& clock;
  bool lineGone{false};
  // The last operation was a readBlock that accepted an answer, and
  // nothing has been read from the line since.
  bool answerAccepted{false};
};

}  // namespace tessaly

#endif
