#ifndef TESSALY_TESTS_FAKE_LINK_H
#define TESSALY_TESTS_FAKE_LINK_H

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "link/byte_port.h"
#include "link/clock.h"

namespace tessaly {

// A clock that moves only when someone waits on it.
class TFakeClock : public TClock {
 public:
  explicit TFakeClock(std::uint32_t startTick = 0) : start{startTick} {}

  std::uint32_t ticks() override;
  void delayMs(int ms) override { us += std::int64_t(ms) * 1000; }
  int msUntilTick(std::uint32_t tick) override;

  std::int64_t us{0};

 private:
  std::uint32_t start;
};

// A line whose far end is a script: every frame the PC sends goes to
// onFrame, which may deliver bytes at chosen times on the fake clock.
class TFakePort : public TBytePort {
 public:
  using Frame = std::vector<std::uint8_t>;

  explicit TFakePort(TFakeClock& c) : clock{c} {}

  int open(int, unsigned, int, int, int) override { return 0; }
  void close() override {}
  bool putByte(std::uint8_t byte) override;
  int getByte() override;
  bool flush() override;
  Wait waitReadable(int timeoutMs) override;

  // Bytes reach the PC from atUs on, spacingUs apart.
  void deliver(const Frame& bytes, std::int64_t atUs, std::int64_t spacingUs = 0);
  std::int64_t lastArrivalUs() const;

  std::function<void(const Frame&)> onFrame;
  std::vector<Frame> frames;

 private:
  struct Timed {
    std::uint8_t byte;
    std::int64_t at;
  };

  TFakeClock& clock;
  std::deque<Timed> incoming;
  Frame sending;
};

}  // namespace tessaly

#endif
