// The exchange log as the link's traffic writes it: a burst a line, retries and time-outs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_link.h"
#include "link/clone_frame.h"
#include "link/clone_link.h"
#include "link/exchange_log.h"
#include "link/logging_port.h"

using namespace tessaly;

namespace {

using Frame = TFakePort::Frame;

TEST(ExchangeLog, LinesShowTimeKindHexAndPrintableBytes) {
  const std::uint8_t bytes[] = {0x01, '1', '4', 0x7E, 0x7F, 0x20, 0x0D};
  EXPECT_EQ(exchangeLogLine(20, "tx", burstText(bytes, sizeof bytes)),
            "      20  tx       01 31 34 7E 7F 20 0D  |.14~. .|");
  EXPECT_EQ(exchangeLogLine(123456789, "timeout", "x"), "123456789  timeout  x");
  EXPECT_EQ(burstText(bytes, 0), "  ||");
}

// The PC's side of a read of two blocks through the logging port, the radio scripted on the
// fake line: lines go to a vector, times are the fake clock's.
struct LoggedLink {
  LoggedLink()
      : port{clock},
        log{[this](const std::string& l) { lines.push_back(l); },
            [this] { return clock.us / 1000; }},
        logged{port, log, "COM1 (/dev/pts/9)"},
        link{logged, clock} {
    port.onFrame = [this](const Frame& f) {
      if (answers < skip) {
        answers++;
        return;  // this request goes unanswered
      }
      answers++;
      if (f.size() == 1) return port.deliver({kAck}, clock.us + 1000);
      std::uint8_t data[kBlockSize] = {'A', 'B'};
      std::uint8_t answer[kReadAnswerSize];
      buildReadAnswer(data, answer);
      port.deliver(Frame(answer, answer + sizeof answer), clock.us + 2000, 1000);
    };
  }

  // The kinds of the lines, in order.
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.substr(10, l.find(' ', 10) - 10));
    return out;
  }

  TFakeClock clock;
  TFakePort port;
  std::vector<std::string> lines;
  TExchangeLog log;
  TLoggingPort logged;
  TCloneLink link;
  int answers = 0;
  int skip = 0;
};

TEST(LoggingPort, ABurstALineAndTheRetryOfAnUnansweredRequest) {
  LoggedLink t;
  ASSERT_TRUE(t.link.linkOpen(0));
  ASSERT_EQ(t.link.handshake(), 1);
  std::uint8_t data[kBlockSize];
  ASSERT_EQ(t.link.readBlock(0x0000, data), 1);
  t.skip = t.answers + 1;  // the first request for 0x0010 is not answered
  ASSERT_EQ(t.link.readBlock(0x0010, data), 1);
  ASSERT_EQ(t.link.confirmQuiet(), 1);
  t.link.linkClose();

  const std::vector<std::string> expected = {"open",    "tx",    "rx", "tx", "rx",   "tx",
                                             "timeout", "retry", "tx", "rx", "close"};
  EXPECT_EQ(t.kinds(), expected) << ::testing::PrintToString(t.lines);
  EXPECT_EQ(t.lines[0], "       0  open     COM1 (/dev/pts/9) 9600 baud");
  // The answer is one line however it trickled in.
  EXPECT_NE(t.lines[4].find("  rx       01 31 34 34 31 34 32 30 30"), std::string::npos)
      << t.lines[4];
  EXPECT_NE(t.lines[4].find("|.144142"), std::string::npos) << t.lines[4];
  EXPECT_NE(t.lines[6].find("0 of 38 answer bytes after"), std::string::npos) << t.lines[6];
  EXPECT_NE(t.lines[7].find("attempt 2"), std::string::npos);
  EXPECT_EQ(t.lines[5].substr(18), t.lines[8].substr(18));  // the same request again
}

}  // namespace
