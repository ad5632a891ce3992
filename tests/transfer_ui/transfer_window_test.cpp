// The transfer window's worker in process: closing the window in the middle of a transfer ends
// the transfer and closes the port.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "image/radio_image.h"
#include "link/clone_frame.h"
#include "platform/tick_clock.h"
#include "screen/form_events.h"
#include "transfer_ui/program_dialog.h"

namespace tessaly {
namespace {

// A radio that acknowledges the handshake and every frame at once.
class AckingPort : public TBytePort {
 public:
  int open(int, unsigned, int, int, int) override {
    std::lock_guard<std::mutex> lock{mutex_};
    open_ = true;
    return 0;
  }
  void close() override {
    std::lock_guard<std::mutex> lock{mutex_};
    open_ = false;
  }
  bool putByte(std::uint8_t byte) override {
    std::lock_guard<std::mutex> lock{mutex_};
    // One kAck for each kCan and for each '\r'; other bytes are taken in silence, so a frame gets
    // its answer only when its '\r' arrives.
    if (byte == kCan || byte == '\r') answer_.push_back(kAck);
    if (byte == '\r') ++frames_;
    // notify_all, because waitReadable and waitForFrames wait on the same condition with different
    // predicates: waking just one could pick the wrong waiter.
    changed_.notify_all();
    return open_;
  }
  int getByte() override {
    std::lock_guard<std::mutex> lock{mutex_};
    if (answer_.empty()) return -1;
    const int byte = answer_.front();
    answer_.pop_front();
    return byte;
  }
  bool flush() override {
    std::lock_guard<std::mutex> lock{mutex_};
    answer_.clear();
    return open_;
  }
  Wait waitReadable(int timeoutMs) override {
    std::unique_lock<std::mutex> lock{mutex_};
    // The wait releases the mutex so that putByte can queue an answer; an answer already queued
    // returns at once.
    const bool readable = changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                            [this] { return !answer_.empty(); });
    return readable ? Wait::Readable : Wait::TimedOut;
  }

  // Called from the test's thread; the ten-second limit turns a stalled transfer into a failure
  // instead of a hang.
  bool waitForFrames(int count) {
    std::unique_lock<std::mutex> lock{mutex_};
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return frames_ >= count; });
  }
  bool isOpen() {
    std::lock_guard<std::mutex> lock{mutex_};
    return open_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::uint8_t> answer_;
  // Counts '\r' bytes over the port's whole life: open, close and flush leave it alone.
  int frames_ = 0;
  bool open_ = false;
};

TEST(TransferWindow, ClosedMidTransferItStopsTheWorkerAndClosesThePort) {
  finalcut::FApplication& app = events::application();
  AckingPort port;
  TTickClock clock;
  TTransferEngine engine{port, clock, {}};
  RadioImage image{};
  bool active = false;
  {
    // The inner scope destroys the dialog while the port, engine, image and flag it uses still
    // exist.
    TProgramDialog dialog{&app, 0, 0, 58, 18, engine, &image, 0};
    dialog.transferActive = &active;
    dialog.okPressed();
    EXPECT_TRUE(active);
    ASSERT_TRUE(port.waitForFrames(3));
    EXPECT_TRUE(port.isOpen());
  }
  // Checked without waiting, so the dialog's destructor must have closed the port before it
  // returns.
  EXPECT_FALSE(port.isOpen());
  EXPECT_FALSE(active);
}

}  // namespace
}  // namespace tessaly
