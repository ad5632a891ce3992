/*
 * Drives TCloneLink against a scripted radio on a fake port and a fake clock, so time-outs pass
 * without real waiting. Each request the link sends reaches Radio::answer through port.onFrame,
 * which picks the next scripted answer and schedules its bytes on the port; the link then accepts,
 * retries or gives up. The tests check the result, the requests recorded in port.frames and the
 * time elapsed on the clock. The last one replaces onFrame with its own handler to shift or delay
 * a single answer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake_link.h"
#include "link/clone_frame.h"
#include "link/clone_link.h"

using namespace tessaly;

namespace {

using Frame = TFakePort::Frame;

enum class Answer { Full, Short, None, NotHex, Nak, Ack };

// A radio behind the fake port: its memory, and a scripted answer per
// request (then Full/Ack for the rest).
struct Radio {
  // The default tick lies 16 below the 32-bit wrap, under a second at 18.2 ticks per second, so a
  // single time-out already crosses it.
  explicit Radio(std::uint32_t startTick = 0xFFFFFFF0u)  // wraps mid-test
      : clock{startTick}, port{clock}, link{port, clock} {
    // i * 7 alone would repeat every 256 bytes; adding i / 256 makes a block differ from the one
    // at the same place in the next page.
    for (int i = 0; i < kImageSize; i++) memory[i] = std::uint8_t(i * 7 + i / 256);
    port.onFrame = [this](const Frame& f) { answer(f); };
  }

  void answer(const Frame& f) {
    // Past the script, a 42-byte write request and a single-byte handshake get an ACK, anything
    // else a read answer.
    const Answer a = next < script.size()              ? script[next]
                     : f.size() == 42 || f.size() == 1 ? Answer::Ack
                                                       : Answer::Full;
    next++;
    // A one-byte request carries no address for readAnswer, so Full means ACK there.
    if (f.size() == 1 && a == Answer::Full) return port.deliver({kAck}, clock.us);
    switch (a) {
      case Answer::Full:
      case Answer::Short:
      case Answer::NotHex: {
        Frame bytes = readAnswer(f);
        if (a == Answer::Short) bytes.pop_back();
        if (a == Answer::NotHex) bytes[10] = ' ';
        port.deliver(bytes, clock.us + delayUs, spacingUs);
        break;
      }
      case Answer::Nak:
        port.deliver({kNak}, clock.us);
        break;
      case Answer::Ack:
        port.deliver({kAck}, clock.us);
        break;
      case Answer::None:
        break;
    }
  }

  Frame readAnswer(const Frame& request) const {
    // The four address digits follow 0x01 and two more characters; "0120" becomes 0x0120.
    const std::string digits(request.begin() + 3, request.begin() + 7);
    const auto address = std::stoul(digits, nullptr, 16);
    std::uint8_t bytes[kReadAnswerSize];
    buildReadAnswer(memory + address, bytes);
    return Frame(bytes, bytes + sizeof bytes);
  }

  // Members are built in this order: the port needs the clock, and the link needs both.
  TFakeClock clock;
  TFakePort port;
  TCloneLink link;
  std::uint8_t memory[kImageSize];
  std::vector<Answer> script;
  std::size_t next{0};
  std::int64_t delayUs{0};
  std::int64_t spacingUs{0};
};

struct RetryCase {
  const char* name;
  bool write;
  std::vector<Answer> script;
  int result;
  std::size_t requests;
};

}  // namespace

TEST(CloneLink, RetriesABlockThreeTimes) {
  const RetryCase cases[] = {
      {"read answered at once", false, {Answer::Full}, 1, 1},
      {"37-byte answer is one failed attempt", false, {Answer::Short, Answer::Full}, 1, 2},
      {"three 37-byte answers fail", false, {Answer::Short, Answer::Short, Answer::Short}, 0, 3},
      {"silence twice", false, {Answer::None, Answer::None, Answer::Full}, 1, 3},
      {"non-hex data is a failed attempt", false, {Answer::NotHex, Answer::Full}, 1, 2},
      {"three non-hex answers fail", false, {Answer::NotHex, Answer::NotHex, Answer::NotHex}, 0, 3},
      {"write acknowledged", true, {Answer::Ack}, 1, 1},
      {"NAK then ACK", true, {Answer::Nak, Answer::Ack}, 1, 2},
      {"three NAKs fail", true, {Answer::Nak, Answer::Nak, Answer::Nak}, 0, 3},
      {"three silences fail", true, {Answer::None, Answer::None, Answer::None}, 0, 3},
  };
  for (const auto& c : cases) {
    Radio radio;
    radio.script = c.script;
    std::uint8_t block[kBlockSize];
    // The filler shows whether a failed read left the caller's block untouched; for writes it is
    // simply the data.
    std::memset(block, 0x5A, sizeof block);
    const int result =
        c.write ? radio.link.writeBlock(0x0120, block) : radio.link.readBlock(0x0120, block);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(radio.port.frames.size(), c.requests) << c.name;
    if (!c.write) {
      const std::uint8_t* expected = c.result ? radio.memory + 0x0120 : nullptr;
      std::uint8_t untouched[kBlockSize];
      std::memset(untouched, 0x5A, sizeof untouched);
      EXPECT_EQ(0, std::memcmp(block, expected ? expected : untouched, kBlockSize)) << c.name;
    }
    for (const auto& frame : radio.port.frames)
      EXPECT_EQ(frame, radio.port.frames.front()) << c.name << ": the same request each time";
  }
}

TEST(CloneLink, UnansweredHandshakeFailsAfterThreeSecondsAndThreeFlushes) {
  Radio radio;
  radio.script = {Answer::None, Answer::None, Answer::None};
  EXPECT_EQ(radio.link.handshake(), 0);
  EXPECT_EQ(radio.port.frames.size(), 3u);
  for (const auto& frame : radio.port.frames) EXPECT_EQ(frame, Frame{kCan});

  // Each wait ends after more than 18 ticks: between 18 and 19 of them.
  const double seconds = double(radio.clock.us) / 1e6;
  // The bounds come to about 3.27 and 3.44 s: three waits of 18 to 19 ticks at 18.2065 per second,
  // plus 0.3 s for three flushes.
  EXPECT_GE(seconds, 3 * 18 / 18.2065 + 0.3);
  EXPECT_LE(seconds, 3 * 19 / 18.2065 + 0.3 + 0.01);

  Radio answered;
  // A NAK does not complete the handshake, so a second request follows.
  answered.script = {Answer::Nak, Answer::Full};
  EXPECT_EQ(answered.link.handshake(), 1);
  EXPECT_EQ(answered.port.frames.size(), 2u);
}

// The data characters are all the PC examines, so a stray byte or two, or
// an earlier answer slipped in ahead, frame a block wrongly without
// spoiling its digits; only the bytes left over after it give that away.
// Whatever happens, a transfer yields the right memory or fails.
TEST(CloneLink, MisframedAnswerFailsTheTransferNeverShiftsIt) {
  // One stray byte puts the 4 of the header and 31 data digits where 32 digits are expected, all
  // of them hex, so the shifted block is accepted. With three, 0x01 falls on offset 3, which is
  // not hex, and the retry repairs the block. 1042 us is one character of 10 bits at 9600 baud.
  const struct {
    const char* name;
    int block;             // the one that goes wrong, of 8
    int stray;             // bytes ahead of its answer
    std::int64_t delayUs;  // of its first answer
    std::int64_t spacingUs;
    bool completes;
  } cases[] = {
      {"clean", 0, 0, 0, 0, true},
      {"clean, paced", 0, 0, 0, 1042, true},
      {"one stray byte", 3, 1, 0, 0, false},
      {"two stray bytes, paced", 3, 2, 0, 1042, false},
      {"one stray byte on the last block", 7, 1, 0, 0, false},
      {"two stray bytes on the last block, paced", 7, 2, 0, 1042, false},
      {"three stray bytes: the SOH lands on a digit", 3, 3, 0, 1042, true},
      {"late answer gone in the next pause", 3, 0, 1030000, 0, true},
      {"late answer straddles the end of the next pause", 3, 0, 1010000, 1042, true},
      {"late answer taken for the retry", 3, 0, 1150000, 0, false},
      {"late answer taken for the retry, paced", 3, 0, 1150000, 1042, false},
      {"late answer on the last block taken for the retry", 7, 0, 1150000, 1042, false},
  };
  for (const auto& c : cases) {
    Radio radio;
    radio.spacingUs = c.spacingUs;
    int request = 0;
    radio.port.onFrame = [&radio, &c, &request](const Frame& f) {
      Frame bytes = radio.readAnswer(f);
      // Counts requests, not blocks, so a retry has another number and gets a clean, prompt
      // answer.
      const bool faulty = request++ == c.block;
      if (faulty) bytes.insert(bytes.begin(), std::size_t(c.stray), std::uint8_t(0x80));
      radio.port.deliver(bytes, radio.clock.us + (faulty ? c.delayUs : 0), radio.spacingUs);
    };

    std::uint8_t image[0x80];
    std::memset(image, 0, sizeof image);
    bool completes = true;
    for (int block = 0; block < 8 && completes; block++)
      completes = radio.link.readBlock(std::uint16_t(0x0100 + 16 * block), image + 16 * block) == 1;
    // After the last block no further read would meet leftover bytes, so confirmQuiet() has to
    // find them.
    if (completes) completes = radio.link.confirmQuiet() == 1;

    EXPECT_EQ(completes, c.completes) << c.name;
    if (completes) {
      EXPECT_EQ(0, std::memcmp(image, radio.memory + 0x0100, sizeof image)) << c.name;
    }
  }
}
