/*
 * Sends a terminal several queries as one string and gathers the replies until the cursor position
 * report arrives, the time is up or reading fails. That request goes last, so its report marks the
 * end of the replies. All bytes received so far are parsed again from the start after each read,
 * so a reply split between two reads needs no saved parser state. The time to allow is worked out
 * from the speed of the output line.
 */
#include "platform/terminal_questions.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <vector>

namespace tessaly {
namespace {

constexpr int kShortWaitMs = 50;
constexpr std::size_t kAnswerBytes = 64;  // about what a terminal sends back to all of them

// Digits and semicolons from `i`; returns the index after them.
std::size_t parameters(const std::string& s, std::size_t i, std::vector<long>& values) {
  // One zero is there from the start, so a left-out parameter reads as 0: ";5" gives 0 and 5.
  values.assign(1, 0);
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == ';') {
      values.push_back(0);
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      // Further digits are dropped once the value reaches 100000000, which keeps it below
      // 1000000000 and within a 32-bit long.
      if (values.back() < 100000000) values.back() = values.back() * 10 + (c - '0');
    } else {
      break;
    }
  }
  return i;
}

// The line's speed in bits a second, 0 when fast enough not to matter (a pseudo-terminal
// reports 38400).
int baud(speed_t speed) {
  static const struct {
    speed_t speed;
    int baud;
  } kSlow[] = {{B50, 50},     {B75, 75},     {B110, 110},   {B134, 134},    {B150, 150},
               {B200, 200},   {B300, 300},   {B600, 600},   {B1200, 1200},  {B1800, 1800},
               {B2400, 2400}, {B4800, 4800}, {B9600, 9600}, {B19200, 19200}};
  for (const auto& s : kSlow)
    if (s.speed == speed) return s.baud;
  return 0;
}

}  // namespace

std::string questionBytes(const TerminalQuestions& questions) {
  std::string q = "\x05";
  if (questions.secondaryAttributes) q += "\x1b[>c";
  if (questions.palette)
    for (int entry : kPaletteEntries) q += "\x1b]4;" + std::to_string(entry) + ";?\x07";
  return q + "\x1b[6n";
}

TerminalAnswers readAnswers(const std::string& bytes) {
  TerminalAnswers a;
  const std::size_t firstEscape = bytes.find('\x1b');
  // Text ahead of the first escape is the answerback. Without an escape the whole input is taken
  // and the loop below does not run.
  a.answerback = bytes.substr(0, firstEscape);
  std::vector<long> values;
  for (std::size_t i = firstEscape; i < bytes.size(); ++i) {
    if (bytes.compare(i, 2, "\x1b[") == 0) {
      const bool secondary = bytes.compare(i + 2, 1, ">") == 0;
      const std::size_t end = parameters(bytes, i + (secondary ? 3 : 2), values);
      // The sequence is cut off at the end of the input; a later call with more bytes can read it
      // whole.
      if (end >= bytes.size()) break;
      if (secondary && bytes[end] == 'c' && values.size() >= 3 && a.secondaryAttributes.empty())
        a.secondaryAttributes = "\x1b[>" + std::to_string(values[0]) + ";" +
                                std::to_string(values[1]) + ";" + std::to_string(values[2]) + "c";
      // Exactly two parameters, row and column, as in "\x1b[24;80R", mark the closing answer.
      if (!secondary && bytes[end] == 'R' && values.size() == 2) a.complete = true;
      i = end;
    } else if (bytes.compare(i, 4, "\x1b]4;") == 0) {
      const std::size_t semicolon = bytes.find(';', i + 4);
      // A colour reply may end with BEL or with ESC and a backslash, so either first byte ends the
      // text.
      const std::size_t end = bytes.find_first_of("\x07\x1b", i + 4);
      if (end == std::string::npos) break;
      const std::string entry = bytes.substr(i + 4, semicolon - i - 4);
      // At most three digits are let through, so std::stoi below can neither throw nor overflow.
      const bool numbered = !entry.empty() && entry.size() <= 3 &&
                            entry.find_first_not_of("0123456789") == std::string::npos;
      if (numbered && semicolon < end && end > semicolon + 1)
        a.colors[std::stoi(entry)] = bytes.substr(semicolon + 1, end - semicolon - 1);
      i = end;
    }
  }
  return a;
}

TerminalAnswers askTerminal(int in, int out, const TerminalQuestions& questions, int waitMs) {
  const std::string q = questionBytes(questions);
  for (std::size_t done = 0; done < q.size();) {
    const ssize_t n = write(out, q.data() + done, q.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    done += std::size_t(n);
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  std::string got;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // The remaining time is cut down to whole milliseconds, so less than one left ends the wait.
    if (left <= 0) break;
    pollfd p{in, POLLIN, 0};
    const int ready = poll(&p, 1, int(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buf[256];
    const ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    got.append(buf, std::size_t(n));
    if (readAnswers(got).complete) break;
  }
  // After a timeout the answers that did arrive are still returned, with complete left false.
  return readAnswers(got);
}

int answerWaitMs(int out) {
  termios t{};
  const int rate = tcgetattr(out, &t) == 0 ? baud(cfgetospeed(&t)) : 0;
  if (rate == 0) return kShortWaitMs;
  // Default questions ask for everything, so this is the longest string: 45 bytes, 109 with the
  // answers. At 9600 baud that adds 113 ms, 163 in all.
  const std::size_t bytes = questionBytes({}).size() + kAnswerBytes;
  return kShortWaitMs + int(bytes * 10 * 1000 / std::size_t(rate));  // 10 bits a byte
}

}  // namespace tessaly
