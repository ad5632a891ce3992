#ifndef TESSALY_LINK_LOGGING_PORT_H
#define TESSALY_LINK_LOGGING_PORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "link/byte_port.h"
#include "link/exchange_log.h"

namespace tessaly {

// A port that writes everything that passes through it to an exchange log
// and hands it on unchanged. Consecutive bytes of one direction make one
// burst line; a burst ends when the direction turns, a wait runs out, or
// the port is flushed or closed. The port knows the requests of the
// cloning link well enough to mark a request sent again ("retry") and an
// answer that did not come whole within the one-second limit ("timeout").
class TLoggingPort : public TBytePort {
 public:
  // name says which line it is ("COM2 (/dev/ttyUSB0)"). clockRate: how many times fast the
  // link's clock runs (its limit then passes sooner in the time the log tells).
  TLoggingPort(TBytePort& inner, TExchangeLog& log, std::string name, double clockRate = 1.0);
  ~TLoggingPort() override;

  int open(int comNumber, unsigned baud, int parity, int dataBits, int stopBits) override;
  void close() override;
  bool putByte(std::uint8_t byte) override;
  int getByte() override;
  bool flush() override;
  Wait waitReadable(int timeoutMs) override;

 private:
  enum class Direction { none, tx, rx };

  void add(Direction direction, std::uint8_t byte);
  void endBurst();
  void checkTimeout();

  // An answer cut short by the link's limit has waited about this long on the real clock.
  static constexpr std::int64_t kTimeoutMs = 950;

  TBytePort& inner_;
  TExchangeLog& log_;
  std::string name_;
  std::int64_t timeoutMs_;
  bool open_ = false;

  Direction direction_ = Direction::none;
  std::vector<std::uint8_t> burst_;
  std::int64_t burstAt_ = 0;

  std::vector<std::uint8_t> lastRequest_;
  int attempt_ = 0;
  std::int64_t requestAt_ = 0;
  std::size_t expected_ = 0;  // bytes of the answer to the last request
  std::size_t answered_ = 0;  // bytes received since it
  bool timeoutShown_ = false;
};

}  // namespace tessaly

#endif
