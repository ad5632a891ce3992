/*
 * Passes calls on to the inner port and turns the bytes that got through into log lines. Sent and
 * received bytes gather in burst_ until endBurst writes them as one line. A finished tx burst also
 * becomes the request that later rx bytes are counted against, so that checkTimeout can report a
 * short answer.
 */
#include "link/logging_port.h"

#include <utility>

#include "link/clone_frame.h"

namespace tessaly {

namespace {

// How many bytes answer what was sent: the handshake and a write one, a
// read 38; 0 for anything else.
std::size_t answerSize(const std::vector<std::uint8_t>& request) {
  if (request.size() == 1 && request[0] == kCan) return 1;
  if (request.size() == std::size_t(kReadRequestSize) && request[0] == kSoh) return kReadAnswerSize;
  if (request.size() == std::size_t(kWriteRequestSize) && request[0] == kSoh) return 1;
  return 0;
}

}  // namespace

// A clockRate of 10 lowers the limit from 950 to 95 ms; 1 or less leaves it at 950.
TLoggingPort::TLoggingPort(TBytePort& inner, TExchangeLog& log, std::string name, double clockRate)
    : inner_{inner},
      log_{log},
      name_{std::move(name)},
      timeoutMs_{std::int64_t(double(kTimeoutMs) / (clockRate > 1.0 ? clockRate : 1.0))} {}

// Writes out what is still gathered, so the log must outlive this port.
TLoggingPort::~TLoggingPort() { endBurst(); }

int TLoggingPort::open(int comNumber, unsigned baud, int parity, int dataBits, int stopBits) {
  const int result = inner_.open(comNumber, baud, parity, dataBits, stopBits);
  lastRequest_.clear();
  attempt_ = 0;
  expected_ = answered_ = 0;
  if (result == 0) {
    open_ = true;
    log_.opened(name_ + " " + std::to_string(baud) + " baud");
  } else {
    log_.event("open", name_ + ": cannot be opened");
  }
  return result;
}

void TLoggingPort::close() {
  inner_.close();
  if (!open_) return;
  // The last burst has to stand before the close line.
  endBurst();
  log_.event("close", name_);
  open_ = false;
}

bool TLoggingPort::putByte(std::uint8_t byte) {
  const bool taken = inner_.putByte(byte);
  if (taken) add(Direction::tx, byte);
  return taken;
}

int TLoggingPort::getByte() {
  const int byte = inner_.getByte();
  if (byte >= 0) add(Direction::rx, std::uint8_t(byte));
  return byte;
}

bool TLoggingPort::flush() {
  endBurst();
  return inner_.flush();
}

TBytePort::Wait TLoggingPort::waitReadable(int timeoutMs) {
  const Wait w = inner_.waitReadable(timeoutMs);
  if (w == Wait::TimedOut) {
    // Must precede checkTimeout, which needs the request time and answer size that ending a tx
    // burst sets.
    endBurst();
    checkTimeout();
  } else if (w == Wait::Gone && open_) {
    endBurst();
    log_.event("note", "the line went away");
  }
  return w;
}

void TLoggingPort::add(Direction direction, std::uint8_t byte) {
  // Must precede the count below: ending a tx burst zeroes answered_, which would lose the first
  // answer byte.
  if (direction != direction_) endBurst();
  if (burst_.empty()) burstAt_ = log_.elapsedMs();
  direction_ = direction;
  burst_.push_back(byte);
  if (direction == Direction::rx) answered_++;
}

void TLoggingPort::endBurst() {
  if (burst_.empty()) return;
  const bool sent = direction_ == Direction::tx;
  if (sent) {
    // Rx bursts leave lastRequest_ alone, so a repeat is recognised even after a partial answer;
    // the second sending logs attempt 2.
    if (burst_ == lastRequest_) {
      attempt_++;
      log_.event("retry", "attempt " + std::to_string(attempt_) + " of the same request");
    } else {
      attempt_ = 1;
      lastRequest_ = burst_;
    }
    requestAt_ = burstAt_;
    expected_ = answerSize(burst_);
    answered_ = 0;
    timeoutShown_ = false;
  }
  log_.burst(sent ? "tx" : "rx", burst_.data(), burst_.size(), burstAt_);
  burst_.clear();
  direction_ = Direction::none;
}

void TLoggingPort::checkTimeout() {
  // With expected_ at 0 there is no answer to miss, so nothing is logged.
  if (timeoutShown_ || answered_ >= expected_) return;
  const std::int64_t waited = log_.elapsedMs() - requestAt_;
  if (waited < timeoutMs_) return;
  timeoutShown_ = true;
  log_.event("timeout", std::to_string(answered_) + " of " + std::to_string(expected_) +
                            " answer bytes after " + std::to_string(waited) + " ms");
}

}  // namespace tessaly
