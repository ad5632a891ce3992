#pragma once
// A port that gives up once a transfer is stopped from outside: it reports the line as gone, so
// that the cloning link ends the exchange at once instead of waiting out its retries.
#include <functional>

#include "link/byte_port.h"

namespace tessaly {

class InterruptiblePort : public TBytePort {
 public:
  InterruptiblePort(TBytePort& inner, std::function<bool()> interrupted)
      : inner_(inner), interrupted_(std::move(interrupted)) {}

  int open(int comNumber, unsigned baud, int parity, int dataBits, int stopBits) override;
  void close() override { inner_.close(); }
  bool putByte(std::uint8_t byte) override;
  int getByte() override;
  bool flush() override;
  Wait waitReadable(int timeoutMs) override;

 private:
  // The driver's waits resume after a signal, and a window's worker never sees the signal at
  // all, so long waits are cut into slices this long to notice the stop well within 100 ms.
  static constexpr int kSliceMs = 20;

  TBytePort& inner_;
  std::function<bool()> interrupted_;
};

}  // namespace tessaly
