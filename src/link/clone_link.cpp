#include "link/clone_link.h"

#include "link/clone_frame.h"

namespace tessaly {

TCloneLink::TCloneLink(TBytePort& p, TClock& c) : port{p}, clock{c} {}

bool TCloneLink::linkOpen(int portIndex) {
  lineGone = false;
  answerAccepted = false;
  return port.open(portIndex + 1, 9600, 0, 8, 1) == 0;
}

void TCloneLink::linkClose() {
  answerAccepted = false;
  port.close();
}

int TCloneLink::handshake() {
  // The flush would swallow the leftovers of a misframed answer unseen.
  if (answerAccepted && !confirmQuiet()) return 0;

  for (int attempt = 0; attempt < kAttempts; attempt++) {
    if (!port.flush()) return 0;

    const std::uint8_t can = kCan;
    if (sendTimed(&can, 1) != 1) return 0;

    std::uint8_t answer = 0;
    if (receiveTimed(&answer, 1) == 1 && answer == kAck) return 1;
    if (lineGone) return 0;
  }
  return 0;
}

int TCloneLink::readBlock(std::uint16_t address, std::uint8_t* dst) {
  std::uint8_t request[kReadRequestSize];
  buildReadRequest(address, request);
  bool mustBeQuiet = takeAnswerAccepted();

  for (int attempt = 0; attempt < kAttempts; attempt++) {
    if (!pauseBeforeRequest(mustBeQuiet)) return 0;
    mustBeQuiet = false;
    if (sendTimed(request, kReadRequestSize) != kReadRequestSize) return 0;

    std::uint8_t answer[kReadAnswerSize];
    const int got = receiveTimed(answer, kReadAnswerSize);
    if (decodeReadAnswer(answer, std::size_t(got), dst)) {
      answerAccepted = true;
      return 1;
    }
    if (lineGone) return 0;
  }
  return 0;
}

int TCloneLink::writeBlock(std::uint16_t address, const std::uint8_t* src) {
  std::uint8_t request[kWriteRequestSize];
  buildWriteRequest(address, src, request);
  bool mustBeQuiet = takeAnswerAccepted();

  for (int attempt = 0; attempt < kAttempts; attempt++) {
    if (!pauseBeforeRequest(mustBeQuiet)) return 0;
    mustBeQuiet = false;
    if (sendTimed(request, kWriteRequestSize) != kWriteRequestSize) return 0;

    std::uint8_t answer = 0;
    if (receiveTimed(&answer, 1) == 1 && answer == kAck) return 1;
    if (lineGone) return 0;
  }
  return 0;
}

int TCloneLink::confirmQuiet() {
  if (!takeAnswerAccepted() || port.getByte() >= 0) return 0;
  switch (port.waitReadable(kPauseMs)) {
    case TBytePort::Wait::TimedOut:
      return 1;
    case TBytePort::Wait::Gone:
      lineGone = true;
      return 0;
    case TBytePort::Wait::Readable:
      return 0;
  }
  return 0;
}

int TCloneLink::sendTimed(const std::uint8_t* bytes, int count) {
  const std::uint32_t start = clock.ticks();
  int sent = 0;

  while (sent < count) {
    if (!port.putByte(bytes[sent])) {
      lineGone = true;
      break;
    }
    sent++;
    if (limitPassed(start)) break;
  }
  return sent;
}

int TCloneLink::receiveTimed(std::uint8_t* buffer, int count) {
  const std::uint32_t start = clock.ticks();
  int got = 0;

  while (got < count) {
    const int byte = port.getByte();
    if (byte >= 0) {
      buffer[got++] = static_cast<std::uint8_t>(byte);
      continue;
    }
    if (limitPassed(start)) break;
    const int ms = clock.msUntilTick(start + kLimitTicks + 1);
    if (port.waitReadable(ms > 0 ? ms : 1) == TBytePort::Wait::Gone) {
      lineGone = true;
      break;
    }
  }
  return got;
}

// A late answer to an earlier attempt, or stray bytes, would otherwise be
// read as (the start of) the next answer and shift every later block.
// After the pause, whatever is waiting goes; if anything was, the rest of
// it may still be on the wire, so keep discarding until the line has been
// quiet for a whole pause (bounded by the one-second limit). Right after
// an accepted read answer nothing may be waiting: a leftover byte means
// that answer was taken from the wrong place in the stream.
bool TCloneLink::pauseBeforeRequest(bool mustBeQuiet) {
  clock.delayMs(kPauseMs);
  if (discardWaiting() == 0) return true;
  if (mustBeQuiet) return false;

  const std::uint32_t start = clock.ticks();
  while (!limitPassed(start)) {
    if (port.waitReadable(kPauseMs) != TBytePort::Wait::Readable) return true;
    discardWaiting();
  }
  return true;
}

bool TCloneLink::takeAnswerAccepted() {
  const bool accepted = answerAccepted;
  answerAccepted = false;
  return accepted;
}

int TCloneLink::discardWaiting() {
  int dropped = 0;
  while (port.getByte() >= 0) dropped++;
  return dropped;
}

bool TCloneLink::limitPassed(std::uint32_t start) {
  return std::uint32_t(clock.ticks() - start) > kLimitTicks;
}

}  // namespace tessaly
