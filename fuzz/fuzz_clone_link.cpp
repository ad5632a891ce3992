// A hostile radio: each time the PC has sent something and then looks at the line, the radio
// answers with the next piece of the input, at a delay and byte spacing the input chooses, or
// hangs up; the clock moves only when the link waits (virtual time, no sleeping). Whatever the
// radio does, a read, a write or a write with its read-back ends with one of its results within
// a bounded count of waits and of virtual time, a read lands only inside its image, and once
// the user interrupts, the transfer ends after a few more waits.
//
// Input: one byte of mode (bits 0-1: read, write, write with read-back; bits 2-7: after how
// many hundred waits the user interrupts, 0 for never), then the answers, each [length (0xFF:
// hang up), timing (bits 0-2 the delay, 3-4 the byte spacing), bytes...].
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>

#include "cli/radio_transfer.h"
#include "link/radio_memory.h"

namespace {

using namespace tessaly;

constexpr std::int64_t kTicksPerTenGigaUs = 182065;  // the 18.2065 Hz count

class VirtualClock : public TClock {
 public:
  std::uint32_t ticks() override { return std::uint32_t(us * kTicksPerTenGigaUs / 10000000000LL); }
  void delayMs(int ms) override { advanceTo(us + std::int64_t(ms) * 1000); }
  int msUntilTick(std::uint32_t tick) override {
    if (std::int32_t(tick - ticks()) <= 0) return 0;
    const std::int64_t atUs =
        (std::int64_t(tick) * 10000000000LL + kTicksPerTenGigaUs - 1) / kTicksPerTenGigaUs;
    const std::int64_t ms = (atUs - us + 999) / 1000;
    return ms > 0 ? int(ms) : 1;
  }
  void advanceTo(std::int64_t t) {
    if (t > us) us = t;
    ++advances;
  }

  std::int64_t us = 0;
  long advances = 0;
};

class HostileRadio : public TBytePort {
 public:
  HostileRadio(VirtualClock& clock, const std::uint8_t* data, std::size_t size)
      : clock_(clock), data_(data), left_(size) {}

  int open(int, unsigned, int, int, int) override { return 0; }
  void close() override {}
  bool putByte(std::uint8_t) override {
    if (gone_) return false;
    spoken_ = true;
    return true;
  }
  int getByte() override {
    answer();
    if (incoming_.empty() || incoming_.front().at > clock_.us) return -1;
    const int b = incoming_.front().byte;
    incoming_.pop_front();
    return b;
  }
  bool flush() override {
    answer();
    clock_.delayMs(100);
    while (!incoming_.empty() && incoming_.front().at <= clock_.us) incoming_.pop_front();
    return !gone_;
  }
  Wait waitReadable(int timeoutMs) override {
    answer();
    if (timeoutMs < 0) __builtin_trap();  // a wait without end would hang the program
    const std::int64_t until = clock_.us + std::int64_t(timeoutMs) * 1000;
    if (!incoming_.empty() && incoming_.front().at <= until) {
      clock_.advanceTo(incoming_.front().at);
      return Wait::Readable;
    }
    clock_.advanceTo(until);
    return gone_ ? Wait::Gone : Wait::TimedOut;
  }

 private:
  int next() {
    if (left_ == 0) return -1;
    --left_;
    return *data_++;
  }
  // The radio's reply to whatever the PC sent since the last one.
  void answer() {
    if (!spoken_ || gone_) return;
    spoken_ = false;
    const int length = next();
    if (length < 0) return;  // input used up: a silent radio
    if (length == 0xFF) {
      gone_ = true;
      return;
    }
    int timing = next();
    if (timing < 0) timing = 0;
    static const std::int64_t delays[] = {0, 1000, 20000, 90000, 500000, 1040000, 2000000, 0};
    static const std::int64_t spacings[] = {0, 1042, 20000, 300000};
    std::int64_t at = clock_.us + delays[timing & 7];
    if (!incoming_.empty() && incoming_.back().at > at) at = incoming_.back().at;
    for (int i = 0; i < length; ++i) {
      const int b = next();
      if (b < 0) break;
      incoming_.push_back({std::uint8_t(b), at});
      at += spacings[(timing >> 3) & 3];
    }
  }

  struct Timed {
    std::uint8_t byte;
    std::int64_t at;
  };
  VirtualClock& clock_;
  const std::uint8_t* data_;
  std::size_t left_;
  std::deque<Timed> incoming_;
  bool spoken_ = false;
  bool gone_ = false;
};

class CountingMeter : public TransferProgress {
 public:
  void begin(const std::string&, int total) override {
    total_ = total;
    steps_ = 0;
  }
  void step() override {
    if (++steps_ > total_) __builtin_trap();
  }
  void finish(const std::string&) override {}
  void interrupt() override {}
  void note(const std::string&) override {}

 private:
  int total_ = 0;
  int steps_ = 0;
};

// An image between guard bytes: a read that strays beyond its image changes them.
struct GuardedImage {
  std::uint8_t before[64];
  RadioImage image;
  std::uint8_t after[64];

  GuardedImage() {
    std::memset(before, 0xA5, sizeof before);
    std::memset(image.bytes, 0x3C, sizeof image.bytes);
    std::memset(after, 0xA5, sizeof after);
  }
  void check() const {
    for (std::uint8_t b : before)
      if (b != 0xA5) __builtin_trap();
    for (std::uint8_t b : after)
      if (b != 0xA5) __builtin_trap();
  }
};

// Per operation (two handshakes, 128 blocks written, 128 read back) three attempts, each a
// pause, a discard of at most one second and a reply of at most one second, cut into waits of
// at most 20 ms; beyond that one wait per byte the radio sends.
constexpr long kOperations = 2 + 2 * kBlockCount;
constexpr long kWaitsPerAttempt = 2 + 2 * 52 + 1;
constexpr std::int64_t kUsPerAttempt = 20000 + 100000 + 2 * 1150000;
constexpr long kWaitsAfterInterrupt = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int mode = data[0] & 3;
  const long interruptAfter = long(data[0] >> 2) * 100;
  VirtualClock clock;
  HostileRadio radio(clock, data + 1, size - 1);
  CountingMeter meter;
  long interruptedAt = -1;
  auto interrupted = [&] {
    if (interruptAfter == 0 || clock.advances < interruptAfter) return false;
    if (interruptedAt < 0) interruptedAt = clock.advances;
    return true;
  };
  RadioTransfer transfer(radio, clock, meter, interrupted);

  static GuardedImage image, readBack;
  image = GuardedImage();
  readBack = GuardedImage();
  for (int i = 0; i < kImageSize; ++i) image.image.bytes[i] = std::uint8_t(i * 7);
  TransferResult r;
  if (mode == 0)
    r = transfer.readRadio(0, image.image);
  else
    r = transfer.writeRadio(0, image.image, mode == 2 ? &readBack.image : nullptr);
  image.check();
  readBack.check();

  switch (r) {
    case TransferResult::done:
    case TransferResult::portProblem:
    case TransferResult::blockFailed:
    case TransferResult::interrupted:
    case TransferResult::notVerified:
      break;
    default:
      __builtin_trap();
  }
  if (r == TransferResult::interrupted && interruptedAt < 0) __builtin_trap();
  if (r == TransferResult::done &&
      transfer.blocksDone() !=
          (mode == 0 ? kBlockCount : (kImageSize - kFirstWriteAddress) / kBlockSize))
    __builtin_trap();
  const long bound = kOperations * 3 * kWaitsPerAttempt + long(size);
  if (clock.advances > bound) __builtin_trap();
  if (clock.us > kOperations * 3 * kUsPerAttempt) __builtin_trap();
  if (interruptedAt >= 0 && clock.advances - interruptedAt > kWaitsAfterInterrupt) __builtin_trap();
  return 0;
}
