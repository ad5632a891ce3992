#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "link/clone_frame.h"
#include "link/clone_link.h"
#include "platform/serial_driver.h"
#include "platform/tick_clock.h"
#include "radio_process/radio_process.h"
#include "fixtures/test_clock.h"

using namespace tessaly;

namespace {

using Image = std::vector<std::uint8_t>;

Image pattern(int seed) {
  Image image(kImageSize);
  for (int i = 0; i < kImageSize; i++)
    image[std::size_t(i)] = std::uint8_t(i * seed + i / 256 + seed);
  return image;
}

// The link's time: the quick clock against the simulator, which answers at once, or real time
// for the blocks a case about timing is about (chosen between two block operations, each of
// which measures its limits on one clock).
class SwitchedClock : public TClock {
 public:
  std::uint32_t ticks() override { return now().ticks(); }
  void delayMs(int ms) override { now().delayMs(ms); }
  int msUntilTick(std::uint32_t tick) override { return now().msUntilTick(tick); }

  bool realTime = false;

 private:
  TClock& now() { return realTime ? static_cast<TClock&>(real) : quick; }

  TTickClock real{1};
  TTickClock quick{std::stod(fixtures::quickClockRate())};
};

// The PC on a real pty against zq481-radio.
class RadioTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/zq481-link-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    folder = dir;
    imagePath = folder + "/radio.bin";
    logPath = folder + "/radio.log";
  }

  void TearDown() override {
    link.linkClose();
    radio.stop();
    std::remove(imagePath.c_str());
    std::remove(logPath.c_str());
    ::rmdir(folder.c_str());
  }

  void saveImage(const Image& image) {
    std::ofstream out{imagePath, std::ios::binary};
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
  }

  Image loadImage() const {
    std::ifstream in{imagePath, std::ios::binary};
    return Image{std::istreambuf_iterator<char>(in), {}};
  }

  std::string log() const {
    std::ifstream in{logPath};
    return std::string{std::istreambuf_iterator<char>(in), {}};
  }

  void startRadio(std::vector<std::string> args = {}) {
    args.insert(args.end(), {"--image", imagePath, "--log", logPath});
    ASSERT_TRUE(radio.start(args));
    port.comSaveVectors({radio.devicePath(), "", "", ""});
  }

  bool connect() { return link.linkOpen(0) && link.handshake() == 1; }

  // The address of the block that failed, or -1 when all were read.
  int readAll(Image& image) {
    image.assign(kImageSize, 0);
    for (int a = 0; a < kImageSize; a += kBlockSize) {
      clockFor(a);
      if (link.readBlock(std::uint16_t(a), image.data() + a) != 1) return a;
    }
    return -1;
  }

  int writeAll(const Image& image) {
    for (int a = kFirstWriteAddress; a < kImageSize; a += kBlockSize) {
      clockFor(a);
      if (link.writeBlock(std::uint16_t(a), image.data() + a) != 1) return a;
    }
    return -1;
  }

  // Blocks from realFrom on, up to realTo, run on the real clock; a block's operation keeps the
  // clock it began with.
  void clockFor(int address) {
    if (realTo > 0) clock.realTime = address >= realFrom && address < realTo;
  }
  int realFrom = 0;
  int realTo = 0;

  std::string folder;
  std::string imagePath;
  std::string logPath;
  TRadioProcess radio{ZQ481_RADIO};
  // Its one wait, the handshake's flush, is never inside the blocks the real clock is for.
  TSerialDriver port{std::stod(fixtures::quickClockRate())};
  SwitchedClock clock;
  TCloneLink link{port, clock};
};

}  // namespace

TEST_F(RadioTransfer, FullReadReturnsTheRadiosMemory) {
  const Image memory = pattern(13);
  saveImage(memory);
  startRadio();
  ASSERT_TRUE(connect());

  Image image;
  EXPECT_EQ(readAll(image), -1);
  EXPECT_EQ(link.confirmQuiet(), 1);
  EXPECT_EQ(image, memory);
  EXPECT_EQ(log().find("error"), std::string::npos) << log();
}

TEST_F(RadioTransfer, WriteChangesExactlyTheWrittenBlocksAndSurvivesReopening) {
  const Image before = pattern(3);
  const Image written = pattern(29);
  saveImage(before);
  startRadio();

  ASSERT_TRUE(connect());
  EXPECT_EQ(writeAll(written), -1);
  link.linkClose();

  Image expected = written;
  std::copy(before.begin(), before.begin() + kFirstWriteAddress, expected.begin());
  EXPECT_EQ(loadImage(), expected);

  ASSERT_TRUE(connect());
  Image image;
  EXPECT_EQ(readAll(image), -1);
  EXPECT_EQ(image, expected);
  EXPECT_EQ(log().find("error"), std::string::npos) << log();
  EXPECT_EQ(log().find("write 0020"), std::string::npos);
}

TEST_F(RadioTransfer, HangUpMidTransferFailsAtOnceAndLeavesThePortClosed) {
  startRadio({"--hangup-after", "0x0200"});
  ASSERT_TRUE(connect());

  std::uint8_t block[kBlockSize];
  for (int a = 0; a <= 0x0200; a += kBlockSize)
    ASSERT_EQ(link.readBlock(std::uint16_t(a), block), 1) << "block " << a;

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(link.readBlock(0x0210, block), 0);
  // The hang-up is seen as such, not waited out: a silent radio costs three one-second waits
  // at the least, whatever the machine's load.
  EXPECT_EQ(port.failure(), SerialFailure::vanished);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));

  link.linkClose();
  EXPECT_FALSE(port.isOpen());
  EXPECT_TRUE(radio.waitExit(5000));
  EXPECT_EQ(radio.exitStatus(), 0);
  EXPECT_FALSE(link.linkOpen(0));
  EXPECT_FALSE(port.isOpen());
}

namespace {

// Where a faulty transfer ends: the address of the block whose operation
// failed, kAllDone, kNotQuiet (every block read, but bytes followed the
// last one), or kEither (right memory or some failure, depending on where
// the tick count stands).
constexpr int kAllDone = -1;
constexpr int kNotQuiet = kImageSize;
constexpr int kEither = -2;

struct FaultCase {
  const char* name;
  std::vector<std::string> faults;
  bool write;
  int ends;
  // The fault is a time, measured against the link's limits: the faulty block and the next
  // (which meets what the fault left on the line) run on the real clock, the others on the
  // quick one.
  bool realTime = false;
};

// The block the first fault is on ("late:0x0100:1:1200").
int faultAddress(const FaultCase& c) {
  const std::string& f = c.faults.front();
  return int(std::strtol(f.c_str() + f.find(':') + 1, nullptr, 16));
}

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultyRadio : public RadioTransfer, public ::testing::WithParamInterface<FaultCase> {};

}  // namespace

// Whatever the radio does wrong, the PC ends up with the right memory or
// a failed transfer, never a wrong one.
TEST_P(FaultyRadio, GivesTheRightMemoryOrFails) {
  const FaultCase& c = GetParam();
  if (c.realTime) {
    realFrom = faultAddress(c);
    realTo = realFrom + 2 * kBlockSize;
  }
  const Image before = pattern(5);
  const Image written = pattern(11);
  saveImage(before);
  std::vector<std::string> args;
  for (const auto& f : c.faults) args.insert(args.end(), {"--fault", f});
  startRadio(args);
  ASSERT_TRUE(connect());

  Image image;
  int ends = c.write ? writeAll(written) : readAll(image);
  if (!c.write && ends == kAllDone && link.confirmQuiet() != 1) ends = kNotQuiet;

  if (c.ends != kEither) {
    EXPECT_EQ(ends, c.ends);
  }
  if (ends == kAllDone) {
    Image expected = before;
    if (c.write)
      std::copy(written.begin() + kFirstWriteAddress, written.end(),
                expected.begin() + kFirstWriteAddress);
    EXPECT_EQ(c.write ? loadImage() : image, expected);
  }
  EXPECT_EQ(log().find("error"), std::string::npos) << log();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyRadio,
    ::testing::Values(
        // The late answer is taken for the retry's; the retry's own answer follows it.
        FaultCase{"read_late_once", {"late:0x0100:1:1200"}, false, 0x0110, true},
        FaultCase{"read_late_into_the_pause", {"late:0x0100:1:1045"}, false, kEither, true},
        FaultCase{"read_stray_twice", {"stray:0x0100:2"}, false, kAllDone},
        FaultCase{
            "read_many_stray_bytes", {"stray:0x0100:1:30", "stray:0x0400:1:3"}, false, kAllDone},
        FaultCase{"read_stray_three_times", {"stray:0x0100:3"}, false, 0x0100},
        FaultCase{"read_one_stray_byte", {"stray:0x0100:1:1"}, false, 0x0110},
        FaultCase{"read_two_stray_bytes", {"stray:0x0100:1:2"}, false, 0x0110},
        FaultCase{"read_one_stray_byte_on_the_last_block", {"stray:0x07F0:1:1"}, false, kNotQuiet},
        FaultCase{"read_two_stray_bytes_on_the_last_block", {"stray:0x07F0:1:2"}, false, kNotQuiet},
        FaultCase{"read_short_twice", {"short:0x0100:2"}, false, kAllDone},
        FaultCase{"read_nak_three_times", {"nak:0x0100:3"}, false, 0x0100},
        FaultCase{"write_nak_twice", {"nak:0x0100:2"}, true, kAllDone},
        FaultCase{"write_nak_three_times", {"nak:0x0100:3"}, true, 0x0100},
        FaultCase{"write_late_once", {"late:0x0100:1:1200"}, true, kAllDone, true},
        FaultCase{"write_stray_once", {"stray:0x0100:1"}, true, kAllDone},
        FaultCase{"write_silent_three_times", {"silent:0x0100:3"}, true, 0x0100}),
    [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });
