// The transfer engine against a radio made of a script, on a clock that moves only when the link
// waits: every outcome with its result line, the user's discontinue, a stop from outside at any
// wait, and the backups.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "link/clone_frame.h"
#include "link/exchange_log.h"
#include "messages/messages.h"
#include "transfer_core/transfer_engine.h"

namespace tessaly {
namespace {

// Ticks in ten thousand seconds, a whole number, so the clock works without rounding errors from
// floating point. One second gives 1000000 * 182065 / 10000000000, which is 18 ticks.
constexpr std::int64_t kTicksPerTenGigaUs = 182065;  // the 18.2065 Hz count

class FakeClock : public TClock {
 public:
  std::uint32_t ticks() override { return std::uint32_t(us * kTicksPerTenGigaUs / 10000000000LL); }
  void delayMs(int ms) override { us += std::int64_t(ms) * 1000; }
  // The difference is taken as signed so that a tick just past the 32-bit wrap still counts as
  // ahead. A tick already reached gives 0.
  int msUntilTick(std::uint32_t tick) override {
    if (std::int32_t(tick - ticks()) <= 0) return 0;
    // Both divisions round up, since waking early would find the tick not yet reached. From 0,
    // tick 1 falls at 54926 us and gives 55 ms; after 54 ms ticks() would still be 0.
    const std::int64_t atUs =
        (std::int64_t(tick) * 10000000000LL + kTicksPerTenGigaUs - 1) / kTicksPerTenGigaUs;
    const std::int64_t ms = (atUs - us + 999) / 1000;
    return ms > 0 ? int(ms) : 1;
  }
  std::int64_t us = 0;
};

// A radio in clone mode: it answers the handshake and every request at once (a millisecond
// later), from a memory of its own, but for the faults it is given.
class FakeRadio : public TBytePort {
 public:
  explicit FakeRadio(FakeClock& clock) : clock_(clock) {
    // The i / 256 term makes each 256-byte page differ from the one before it: byte 0 is 0 and
    // byte 256 is 1. A block taken from the wrong page is therefore noticed.
    for (int i = 0; i < kImageSize; ++i) memory.bytes[i] = std::uint8_t(i * 7 + i / 256);
  }

  int open(int, unsigned, int, int, int) override {
    if (!opens) return -1;
    isOpen = true;
    return 0;
  }
  void close() override { isOpen = false; }
  bool putByte(std::uint8_t byte) override {
    if (!isOpen) return false;
    // The byte is a handshake only between frames; inside a frame it is collected like any other.
    // An unanswered handshake is still counted in handshakes.
    if (frame_.empty() && byte == kCan) {
      ++handshakes;
      if (handshakesAnswered-- > 0) answer({kAck});
      return true;
    }
    frame_.push_back(byte);
    if (byte == kCr) request();
    return true;
  }
  int getByte() override {
    // A byte stays hidden until the clock reaches its arrival time, so a caller that never waits
    // never sees an answer.
    if (incoming_.empty() || incoming_.front().at > clock_.us) return -1;
    const int byte = incoming_.front().byte;
    incoming_.pop_front();
    return byte;
  }
  // Costs 100 ms of the fake time and then drops what has arrived by then. Bytes due later stay in
  // the queue.
  bool flush() override {
    clock_.delayMs(100);
    while (getByte() >= 0) {}
    return isOpen;
  }
  // This is where time passes while the engine listens: the clock jumps to the next byte's
  // arrival, or to the end of the timeout if nothing comes by then.
  Wait waitReadable(int timeoutMs) override {
    const std::int64_t until = clock_.us + std::int64_t(timeoutMs) * 1000;
    if (!incoming_.empty() && incoming_.front().at <= until) {
      // A byte may have arrived before the call, and the max keeps the clock from going back to
      // it.
      clock_.us = std::max(clock_.us, incoming_.front().at);
      return Wait::Readable;
    }
    clock_.us = until;
    return Wait::TimedOut;
  }

  RadioImage memory{};
  bool opens = true;
  // Counts down with each handshake. Set to 1, it lets the write start and leaves the read-back's
  // handshake without an answer.
  int handshakesAnswered = 100;
  // Requests at an address left unanswered, refused, or answered with a damaged block (below
  // 0x030 only reads come).
  std::map<int, int> silent, refused, corrupt;
  bool isOpen = false;
  int handshakes = 0;
  std::vector<std::string> requests;  // "r0400", "w0030", ...

 private:
  struct Timed {
    std::uint8_t byte;
    std::int64_t at;
  };

  // The bytes of one answer arrive together. Because the clock never runs backwards, the queue
  // stays in order of arrival and looking at its front is enough.
  void answer(const std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t b : bytes) incoming_.push_back({b, clock_.us + 1000});
  }
  // Uses up one fault per matching request, so a count of 1 spoils a single attempt, and 3 is
  // enough to make the engine give up on the block.
  static bool take(std::map<int, int>& faults, int address) {
    auto it = faults.find(address);
    if (it == faults.end() || it->second == 0) return false;
    --it->second;
    return true;
  }
  void request() {
    const std::vector<std::uint8_t> f = std::move(frame_);
    // A moved-from vector has no promised content, and putByte relies on an empty frame to
    // recognise the next handshake.
    frame_.clear();
    // Three leading bytes and four hex digits of address are the least a request needs; a shorter
    // frame is dropped without an answer. The digits 0400 give address 0x400.
    if (f.size() < 7) return;
    int address = 0;
    for (int i = 3; i < 7; ++i) address = address * 16 + hexValue(char(f[std::size_t(i)]));
    const bool read = f[2] == '4';
    char name[8];
    std::snprintf(name, sizeof name, "%c%04X", read ? 'r' : 'w', address);
    // Noted before the faults are applied, so repeats of an unanswered or refused request are
    // listed too.
    requests.push_back(name);
    if (take(silent, address)) return;
    if (read) {
      std::uint8_t block[kBlockSize];
      std::memcpy(block, memory.bytes + address, kBlockSize);
      // The block is damaged before the answer is built around it. The engine thus receives a
      // well-formed answer with wrong data, which only the comparison with the written image can
      // reveal.
      if (take(corrupt, address)) block[0] ^= 0xFF;
      std::uint8_t out[kReadAnswerSize];
      buildReadAnswer(block, out);
      answer(std::vector<std::uint8_t>(out, out + kReadAnswerSize));
      return;
    }
    // A refused write leaves the memory as it was.
    if (take(refused, address)) {
      answer({kNak});
      return;
    }
    // Each data byte is two hex characters, high digit first, starting at position 7: "41" there
    // stores 0x41 at the address. The memory is changed before the acknowledgement goes out.
    for (int i = 0; i < kBlockSize; ++i)
      memory.bytes[address + i] = std::uint8_t(hexValue(char(f[std::size_t(7 + 2 * i)])) * 16 +
                                               hexValue(char(f[std::size_t(8 + 2 * i)])));
    answer({kAck});
  }

  FakeClock& clock_;
  std::vector<std::uint8_t> frame_;
  std::deque<Timed> incoming_;
};

RadioImage pattern(int seed) {
  RadioImage image{};
  for (int i = 0; i < kImageSize; ++i) image.bytes[i] = std::uint8_t(i * seed + seed);
  return image;
}

enum class Job { read, write, writeVerify };

// One engine on one fake radio, with its log.
struct Bench {
  // The log's address is put into the safety settings here, when the members already exist, so
  // callers leave that field alone. The engine comes last because it works on the radio, the clock
  // and the log.
  explicit Bench(TransferSafety safety = {}, std::function<bool()> stopped = {}) {
    safety.log = &log;
    engine = std::make_unique<TTransferEngine>(radio, clock, std::move(stopped), safety);
  }
  void begin(Job job) {
    if (job == Job::read)
      engine->beginRead(0, TKVEData{}, backupkind::kRead);
    else
      engine->beginWrite(0, image, job == Job::writeVerify, TKVEData{});
  }
  TransferOutcome run(Job job) {
    begin(job);
    while (!engine->ended()) engine->step();
    return engine->outcome();
  }
  // Picks the result lines out of the log by fixed columns: the word starts at position 10 and its
  // text at 19. A change in the log's line layout must be followed here, and compare throws on a
  // line shorter than 10 characters.
  std::vector<std::string> results() const {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.compare(10, 7, "result ") == 0) out.push_back(l.substr(19));
    return out;
  }

  // The order of these members matters. The radio is built on the clock, and the engine, declared
  // last, is destroyed first, while what it refers to still exists.
  FakeClock clock;
  FakeRadio radio{clock};
  std::vector<std::string> lines;
  TExchangeLog log{[this](const std::string& line) { lines.push_back(line); },
                   [this] { return clock.us / 1000; }};
  RadioImage image = pattern(29);
  std::unique_ptr<TTransferEngine> engine;
};

// Some message constants contain line breaks, whereas the engine's result is a single line.
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

TEST(TransferEngine, EachExchangeEndsWithItsOutcomeAndOneResultLine) {
  struct Case {
    const char* name;
    Job job;
    std::function<void(FakeRadio&)> fault;
    TransferOutcome outcome;
    std::string result;
    int blocks;
  };
  const auto none = [](FakeRadio&) {};
  // The block counts follow from 16-byte blocks. A read failing at 0x400 has 64 blocks behind it;
  // a write starts at 0x030, three blocks in, so it has 61 there and 125 at the end instead of
  // 128. The read-back adds nothing to the count, and losing it gives notVerified rather than
  // blockFailed, since the writing was complete.
  const Case cases[] = {
      {"read", Job::read, none, TransferOutcome::done, msg::kReadDone, 128},
      {"silent block", Job::read, [](FakeRadio& r) { r.silent[0x400] = 3; },
       TransferOutcome::blockFailed, msg::kReadFailed, 64},
      {"no handshake", Job::read, [](FakeRadio& r) { r.handshakesAnswered = 0; },
       TransferOutcome::noLink, msg::kReadFailed, 0},
      {"no port", Job::write, [](FakeRadio& r) { r.opens = false; }, TransferOutcome::noLink,
       msg::kWriteFailed, 0},
      {"write", Job::write, none, TransferOutcome::done, msg::kWriteDone, 125},
      {"refused block", Job::write, [](FakeRadio& r) { r.refused[0x400] = 3; },
       TransferOutcome::blockFailed, msg::kWriteFailed, 61},
      {"verified", Job::writeVerify, none, TransferOutcome::done, msg::kVerified, 125},
      {"damaged", Job::writeVerify, [](FakeRadio& r) { r.corrupt[0x120] = 1; },
       TransferOutcome::differs,
       "Verify failed at block 0120 (1 block differs). The radio may hold a damaged "
       "configuration; write it again.",
       125},
      {"one handshake", Job::writeVerify, [](FakeRadio& r) { r.handshakesAnswered = 1; },
       TransferOutcome::notVerified, oneLine(msg::kNotVerified), 125},
      {"read-back lost", Job::writeVerify, [](FakeRadio& r) { r.silent[0x010] = 3; },
       TransferOutcome::notVerified, oneLine(msg::kNotVerified), 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    // The fault has to be in place before run, which takes the exchange to its end in one call.
    c.fault(b.radio);
    EXPECT_EQ(b.run(c.job), c.outcome);
    EXPECT_EQ(b.engine->resultText(), c.result);
    EXPECT_EQ(b.results(), std::vector<std::string>{c.result});
    EXPECT_EQ(b.engine->blocksDone(), c.blocks);
    EXPECT_FALSE(b.radio.isOpen);
  }
}

TEST(TransferEngine, WhatIsReadOrWrittenIsTheRadiosMemory) {
  Bench read;
  ASSERT_EQ(read.run(Job::read), TransferOutcome::done);
  EXPECT_EQ(std::memcmp(read.engine->memory().bytes, read.radio.memory.bytes, kImageSize), 0);

  Bench write;
  const RadioImage before = write.radio.memory;
  ASSERT_EQ(write.run(Job::writeVerify), TransferOutcome::done);
  // The radio keeps its own bytes below the first written address.
  EXPECT_EQ(std::memcmp(write.radio.memory.bytes, before.bytes, kFirstWriteAddress), 0);
  EXPECT_EQ(std::memcmp(write.radio.memory.bytes + kFirstWriteAddress,
                        write.image.bytes + kFirstWriteAddress, kImageSize - kFirstWriteAddress),
            0);
  EXPECT_EQ(write.radio.requests.front(), "w0030");
  // One handshake opens the write and another the read-back.
  EXPECT_EQ(write.radio.handshakes, 2);
}

TEST(TransferEngine, DiscontinuedBetweenStepsItSendsNothingMoreAndSaysWhatWasLeft) {
  struct Case {
    Job job;
    int steps;  // taken before the user discontinues
    const char* result;
  };
  // The step counts choose the phase: 10 steps stop within the 125 blocks of the write, while 130
  // are past them and in the read-back, where the result text is a different one.
  for (const Case& c : {Case{Job::write, 10, msg::kDiscontinued},
                        Case{Job::writeVerify, 130, msg::kReadBackDiscontinued},
                        Case{Job::read, 1, msg::kDiscontinued}}) {
    SCOPED_TRACE(c.steps);
    Bench b;
    b.begin(c.job);
    for (int i = 0; i < c.steps; ++i) b.engine->step();
    const std::size_t sent = b.radio.requests.size();
    b.engine->discontinue();
    EXPECT_EQ(b.engine->outcome(), TransferOutcome::discontinued);
    // A step after the end must change nothing: the outcome stays, and the request count below
    // shows that nothing more was sent.
    EXPECT_EQ(b.engine->step(), TransferOutcome::discontinued);
    EXPECT_EQ(b.radio.requests.size(), sent);
    EXPECT_EQ(b.results(), std::vector<std::string>{c.result});
    EXPECT_FALSE(b.radio.isOpen);
  }
}

// Wherever it waits (the handshake, a silent block, the read-back), a stop ends the transfer
// within 100 ms of the link's time, in the words that say how it left the radio.
TEST(TransferEngine, AStopEndsItWithin100MsAtAnyWait) {
  struct Case {
    const char* name;
    Job job;
    std::function<void(FakeRadio&)> fault;
  };
  const Case cases[] = {
      {"silent radio", Job::write, [](FakeRadio& r) { r.handshakesAnswered = 0; }},
      {"silent block", Job::write, [](FakeRadio& r) { r.silent[0x400] = 3; }},
      {"silent read-back", Job::writeVerify, [](FakeRadio& r) { r.silent[0x010] = 3; }},
      {"silent read", Job::read, [](FakeRadio& r) { r.silent[0x400] = 3; }},
  };
  for (const Case& c : cases) {
    // Stops spread over the whole exchange, seconds long, at odd moments.
    for (std::int64_t at = 7000; at < 9000000; at += 73000) {
      SCOPED_TRACE(std::string(c.name) + " stopped at " + std::to_string(at) + " us");
      // The stop condition needs the bench's clock, which does not exist until the bench is built.
      // The pointer is filled in right afterwards, so the engine's constructor must not call the
      // condition.
      std::int64_t* now = nullptr;
      Bench b{{}, [&] { return *now >= at; }};
      now = &b.clock.us;
      c.fault(b.radio);
      const TransferOutcome outcome = b.run(c.job);
      // With an early failure or a quick end the stop may never come into play. That is accepted
      // only if the clock shows the transfer ended before the stop was due.
      if (outcome != TransferOutcome::interrupted) {
        EXPECT_LT(b.clock.us, at);  // ended before the stop came
        continue;
      }
      EXPECT_LE(b.clock.us - at, 100000);
      EXPECT_FALSE(b.radio.isOpen);
      const int blocks = b.engine->blocksDone();
      // With no block written the radio is unchanged, so the plain words serve, as they do for a
      // read. A full count means only the read-back was cut short; anything between, such as 40
      // blocks, leaves the radio partly written.
      const char* words = c.job == Job::read || blocks == 0         ? msg::kInterrupted
                          : blocks == TTransferEngine::kWriteBlocks ? msg::kReadBackInterrupted
                                                                    : msg::kWriteInterrupted;
      EXPECT_EQ(b.results(), std::vector<std::string>{words});
    }
  }
}

TEST(TransferEngine, KeepsWhatWasReadWholeAsABackup) {
  // mkdtemp writes the final name over the X's, so this must be an array that can be changed, not
  // a pointer to a literal.
  char dir[] = "/tmp/zq481-engine-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string folder = dir;
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.path().extension() == ".bin") names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted to make the result
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
  };
  TransferSafety safety;
  safety.backups = BackupPlace{true, folder};

  Bench failed{safety};
  // The read breaks off at 0x400 with half the memory in hand, and no file may come of it.
  failed.radio.silent[0x400] = 3;
  failed.run(Job::read);
  EXPECT_FALSE(failed.engine->backup().saved);
  EXPECT_TRUE(files().empty());

  Bench read{safety};
  ASSERT_EQ(read.run(Job::read), TransferOutcome::done);
  ASSERT_TRUE(read.engine->backup().saved) << read.engine->backup().error;
  ASSERT_EQ(files().size(), 1u);
  EXPECT_NE(files()[0].find("-read.bin"), std::string::npos);

  Bench verified{safety};
  verified.clock.us = 2000000;  // another second, another name
  ASSERT_EQ(verified.run(Job::writeVerify), TransferOutcome::done);
  // A verified write also has the whole memory in hand, from its read-back, and saves a backup as
  // well.
  EXPECT_TRUE(verified.engine->backup().saved) << verified.engine->backup().error;

  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tessaly
