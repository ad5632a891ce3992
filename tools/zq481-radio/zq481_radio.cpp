// zq481-radio: a ZQ481V/U radio in clone mode on a pseudo-terminal, for
// trying and testing the programming link without a radio.

#include <fcntl.h>
#include <getopt.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "zq481-radio/request_parser.h"
#include "zq481-radio/sim_radio.h"

namespace tessaly {

namespace {

using Clock = std::chrono::steady_clock;
using Nanos = std::chrono::nanoseconds;

const char kUsage[] =
    R"(Usage: zq481-radio [OPTION]...
Acts as a ZQ481V/U radio in clone mode on a new pseudo-terminal, so that the
programming software can read and write a radio without one. Prints the
device path (e.g. /dev/pts/7) on the first line of standard output; point
COM1 at it (COM1=/dev/pts/7 in the settings file) or at the --link path.
The device may be opened and closed any number of times. Runs until
interrupted (Ctrl-C, SIGTERM) or a --hangup-after block.

  --link PATH         also make PATH a symbolic link to the device (an
                      existing link there is replaced, nothing else is)
  --image FILE        the radio's 2048-byte memory: loaded from FILE when it
                      exists, saved to FILE after every accepted block write
                      (before the acknowledgement; a block it cannot save is
                      answered NAK). FILE must be writable, or its folder
                      when it does not exist yet. Without it the memory is
                      erased (all FF) and kept in memory only.
  --log FILE          log every frame seen and answer given to FILE
                      (default: standard error), in the format of zq481's
                      --log: milliseconds since the radio started, then
                      "rx" / "tx" lines with the bytes in hex and ASCII and
                      "note" lines with what the radio made of them;
                      malformed frames are noted as "error: ..." and left
                      unanswered
  --pace              deliver bytes at the real 9600 baud rate (about 1.04 ms
                      a byte, both directions); default: as fast as possible
  --no-handshake      never answer the handshake byte (CAN)
  --handshakes N      answer only the first N handshake bytes, as a radio
                      that takes no new handshake after a write
  --fault KIND:ADDR[:COUNT[:ARG]]
                      misbehave on the next COUNT (default 1) requests for the
                      block at ADDR (0x0000..0x07F0, a multiple of 0x10), read
                      or write; may be given many times. KIND:
                        nak     answer NAK (15h); a write is not stored
                        silent  no answer; a write is not stored
                        short   a read answer one byte short (37 bytes); a
                                write is stored but not answered
                        late    answer ARG ms late (default 1500); the radio
                                reads nothing more until it has answered
                        stray   send ARG stray bytes (default 4) before the
                                answer
                        corrupt a write is stored with its bytes inverted
                                (and acknowledged); a read answers them
                                inverted
  --hangup-after ADDR hang up (close the pty: the PC sees the device vanish)
                      after answering the first request for block ADDR, as
                      soon as the PC sends anything more or a second later;
                      then exit
  --help              show this text
  --version           show the version

The answer to a block read is SOH, "14", the 16 bytes as 32 upper-case hex
digits, two checksum digits and CR (38 bytes); a block write is answered
ACK (06h); the handshake CAN (18h) is answered ACK.
Exit status: 0 after an interrupt or a hang-up, 2 on bad options or files.
)";

// Zero means no signal yet, which works because signal numbers start at 1. An object of this type
// is one a handler may write while the main loop reads it.
volatile sig_atomic_t stopSignal = 0;

// Only records the number. The signal also interrupts ppoll in Line::run, whose loop condition
// then sees the value and ends the run.
void onSignal(int sig) { stopSignal = sig; }

// Gathered in full before anything is opened, so the order of options on the command line does not
// matter. In handshakes, -1 means no limit; in hangUpAfter it means no block, since real addresses
// start at 0.
struct Options {
  std::string link;
  std::string image;
  std::string log;
  bool pace{false};
  bool noHandshake{false};
  int handshakes{-1};
  std::vector<std::string> faults;
  int hangUpAfter{-1};
};

// Returns the exit status for bad options or files, so a caller can report and leave in one
// statement: return fail(...).
int fail(const std::string& text) {
  std::fprintf(stderr, "zq481-radio: %s\n", text.c_str());
  return 2;
}

// A byte and the moment its last bit has crossed the line, which is one byte time after it
// started.
struct Timed {
  std::uint8_t byte;
  Clock::time_point at;
};

// The line and the radio behind it. The radio handles one request at a
// time: it takes the next one only when its answer has left.
class Line {
 public:
  // A byte takes ten bit times on the line (start, eight data, stop), so pacing gives 10000000000
  // / 9600 = 1041666 ns. The LL keeps the product from overflowing int. Zero makes every byte due
  // at once through the same code.
  Line(int masterFd, int slaveFd, TSimRadio& r, bool pace)
      : master{masterFd},
        slave{slaveFd},
        radio{r},
        byteTime{pace ? Nanos(1000000000LL * 10 / 9600) : Nanos(0)} {}

  // Serves the line until a signal, a queued hang-up or a poll error, and returns the exit status
  // of the program. A non-empty linkPath is removed after a signal or a hang-up.
  int run(const std::string& linkPath);

 private:
  void receive(Clock::time_point now);
  void process(Clock::time_point now);
  void send(Clock::time_point now);
  void queue(const TReply& reply, Clock::time_point at);

  // Must be non-blocking: receive reads until nothing is left, and would otherwise hang there.
  int master;
  int slave;
  TSimRadio& radio;
  Nanos byteTime;
  // Keeps its state between calls of process, so a request may arrive split over several reads.
  TRequestParser parser;
  // The bytes of the request being received, for the log.
  std::vector<std::uint8_t> heard;
  Clock::time_point heardAt{};
  // Both queues are in order of time, so looking at the front is enough to know whether anything
  // is due.
  std::deque<Timed> in;
  std::deque<Timed> out;
  // When the last byte queued in each direction has finished crossing. The next byte in that
  // direction cannot finish earlier.
  Clock::time_point inFree{};
  Clock::time_point outFree{};
  // Set by queue and never cleared: from then on process takes no more bytes, and run closes the
  // line.
  bool hangUpQueued{false};
};

// Drains the pty and stamps each byte with its arrival time; process does the parsing later, once
// the byte is due.
void Line::receive(Clock::time_point now) {
  std::uint8_t buffer[512];
  for (;;) {
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) return;
    // Bytes reach a real radio one byte time apart however fast the pty
    // delivers them.
    for (ssize_t i = 0; i < n; i++) {
      // An idle line starts from now, a busy one continues after the previous byte. With pacing,
      // three bytes read together at 0 ms are stamped about 1.04, 2.08 and 3.13 ms.
      inFree = std::max(inFree, now) + byteTime;
      in.push_back({buffer[i], inFree});
    }
  }
}

// Feeds due bytes to the parser and queues the answers. It stops as soon as an answer is waiting
// in out, so later requests stay in the input queue until that answer has left.
void Line::process(Clock::time_point now) {
  std::vector<TRequest> requests;
  while (out.empty() && !hangUpQueued && !in.empty() && in.front().at <= now) {
    // Virtual time: when the byte arrived or the line fell silent,
    // whichever is later, so pacing does not drift with scheduling delays.
    const Clock::time_point at = std::max(in.front().at, outFree);
    if (heard.empty()) heardAt = in.front().at;
    heard.push_back(in.front().byte);
    parser.feed(in.front().byte, requests);
    in.pop_front();
    if (requests.empty()) continue;
    // A frame cut off by the next SOH or CAN: that byte opens the next burst.
    std::vector<std::uint8_t> next;
    // A parser that is busy right after delivering a request has already begun another frame, so
    // the last byte moves out of this burst.
    if (!parser.idle()) {
      next.push_back(heard.back());
      heard.pop_back();
    }
    // Logged before the radio is asked, so that its notes on the request follow the bytes they are
    // about.
    radio.logBurst("rx", heard, heardAt);
    heard = next;
    heardAt = at;
    for (const auto& request : requests) queue(radio.reply(request), at);
    // Without this the same requests would be answered again on the next byte.
    requests.clear();
  }
}

// Gives each answer byte its time. A paced 38-byte answer to a request complete at 100 ms, with no
// delay, has its last byte due at about 139.6 ms. Starting no earlier than outFree puts a second
// answer from the same burst behind the first.
void Line::queue(const TReply& reply, Clock::time_point at) {
  Clock::time_point t = std::max(at + std::chrono::milliseconds(reply.delayMs), outFree);
  radio.logBurst("tx", reply.bytes, t);
  for (const std::uint8_t byte : reply.bytes) {
    t += byteTime;
    out.push_back({byte, t});
  }
  // Moves on even for an answer without bytes, by its delay, so the following request is timed
  // from there.
  outFree = std::max(outFree, t);
  if (reply.hangUp) hangUpQueued = true;
}

// Writes what is due, at most one buffer a call. Anything left over is still due, so run polls
// with a zero timeout and comes straight back.
void Line::send(Clock::time_point now) {
  std::uint8_t buffer[512];
  std::size_t n = 0;
  while (!out.empty() && out.front().at <= now && n < sizeof buffer) {
    buffer[n++] = out.front().byte;
    out.pop_front();
  }
  if (n == 0) return;
  const ssize_t written = ::write(master, buffer, n);
  // The cast matters: compared as unsigned, a result of -1 would look huge and the failure would
  // go unnoticed. The bytes have already left the queue, so they are not retried; 30 written of 38
  // is logged as 8 dropped.
  if (written < ssize_t(n))
    radio.log("error: line blocked, %zd of %zu bytes dropped",
              written < 0 ? ssize_t(n) : ssize_t(n) - written, n);
}

// Each round answers, sends, checks for the hang-up, then sleeps until the next byte is due or the
// PC sends something. Processing before sending lets an answer that is due at once leave in the
// same round.
int Line::run(const std::string& linkPath) {
  while (!stopSignal) {
    Clock::time_point now = Clock::now();
    process(now);
    send(now);
    // Hang up once the PC has had the answer: when it sends anything more,
    // or a second later. A pty drops unread input when it closes.
    if (hangUpQueued && out.empty() && (!in.empty() || now >= outFree + std::chrono::seconds(1))) {
      radio.log("line closed");
      ::close(master);
      ::close(slave);
      if (!linkPath.empty()) ::unlink(linkPath.c_str());
      return 0;
    }

    // The maximum stands for no deadline. Waiting output has to be considered before input: input
    // cannot be processed until out is empty, so waking for it during a late answer would spin
    // with a zero timeout.
    Clock::time_point wake = Clock::time_point::max();
    if (!out.empty())
      wake = out.front().at;
    else if (hangUpQueued)
      wake = outFree + std::chrono::seconds(1);
    else if (!in.empty())
      wake = in.front().at;

    timespec timeout{};
    timespec* limit = nullptr;
    if (wake != Clock::time_point::max()) {
      // A time already past becomes zero, because ppoll rejects a negative timeout. 1500 ms left
      // splits into 1 s and 500000000 ns.
      const auto left = std::max(Nanos(0), std::chrono::duration_cast<Nanos>(wake - now));
      timeout.tv_sec = time_t(left.count() / 1000000000);
      timeout.tv_nsec = long(left.count() % 1000000000);
      limit = &timeout;
    }

    pollfd p{master, POLLIN, 0};
    // An empty mask, in force only during the wait, lets in the signals that main has blocked.
    sigset_t open;
    sigemptyset(&open);
    const int r = ppoll(&p, 1, limit, &open);
    // An interrupted wait is no error: the loop condition decides whether to stop.
    if (r < 0 && errno != EINTR) return fail(std::string("poll: ") + std::strerror(errno));
    // Takes the time afresh, since the round's own value dates from before the sleep and would
    // stamp the bytes too early.
    if (r > 0 && (p.revents & POLLIN)) receive(Clock::now());
  }
  radio.log("stopped by signal %d", int(stopSignal));
  if (!linkPath.empty()) ::unlink(linkPath.c_str());
  return 0;
}

// Base 0 accepts hex, decimal and octal, so 0x10, 16 and 020 are the same block. 0x7F0 is the last
// 16-byte block of the 2048; 0x7F8 is refused as no multiple of 16. On failure address is left as
// it was.
bool parseAddress(const char* text, int& address) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 0);
  if (errno != 0 || *end != '\0' || value < 0 || value > 0x7F0 || value % 16 != 0) return false;
  address = int(value);
  return true;
}

}  // namespace

}  // namespace tessaly

int main(int argc, char* argv[]) {
  using namespace tessaly;
  // Small values from 1 up stay clear of the -1 that ends the options and of the '?' that
  // getopt_long returns for a bad one.
  enum {
    kLink = 1,
    kImage,
    kLog,
    kPace,
    kNoHandshake,
    kHandshakes,
    kFault,
    kHangUp,
    kHelp,
    kVersion
  };
  static const option longOptions[] = {{"link", required_argument, nullptr, kLink},
                                       {"image", required_argument, nullptr, kImage},
                                       {"log", required_argument, nullptr, kLog},
                                       {"pace", no_argument, nullptr, kPace},
                                       {"no-handshake", no_argument, nullptr, kNoHandshake},
                                       {"handshakes", required_argument, nullptr, kHandshakes},
                                       {"fault", required_argument, nullptr, kFault},
                                       {"hangup-after", required_argument, nullptr, kHangUp},
                                       {"help", no_argument, nullptr, kHelp},
                                       {"version", no_argument, nullptr, kVersion},
                                       {nullptr, 0, nullptr, 0}};

  Options opt;
  for (int c; (c = getopt_long(argc, argv, "", longOptions, nullptr)) != -1;) {
    switch (c) {
      case kLink:
        opt.link = optarg;
        break;
      case kImage:
        opt.image = optarg;
        break;
      case kLog:
        opt.log = optarg;
        break;
      case kPace:
        opt.pace = true;
        break;
      case kNoHandshake:
        opt.noHandshake = true;
        break;
      case kHandshakes: {
        char* end = nullptr;
        const long n = std::strtol(optarg, &end, 10);
        // The first test catches an empty argument, which strtol would read as 0. The upper limit
        // also catches overflow, where strtol returns LONG_MAX.
        if (*optarg == '\0' || *end != '\0' || n < 0 || n > 1000000)
          return fail(std::string("bad count for --handshakes: ") + optarg);
        opt.handshakes = int(n);
        break;
      }
      case kFault:
        opt.faults.push_back(optarg);
        break;
      case kHangUp:
        if (!parseAddress(optarg, opt.hangUpAfter))
          return fail(std::string("bad block address for --hangup-after: ") + optarg);
        break;
      case kHelp:
        std::fputs(kUsage, stdout);
        return 0;
      case kVersion:
        // The version macro must expand to a string literal, as it is joined to the text at
        // compile time.
        std::puts("zq481-radio " ZQ481_RADIO_VERSION);
        return 0;
      default:
        std::fputs("Try 'zq481-radio --help'.\n", stderr);
        return 2;
    }
  }
  if (optind < argc) return fail(std::string("unexpected argument: ") + argv[optind]);

  // Standard error by default, which leaves standard output to the device path. A named log is
  // emptied at each start.
  std::FILE* logFile = stderr;
  if (!opt.log.empty() && !(logFile = std::fopen(opt.log.c_str(), "w")))
    return fail(opt.log + ": " + std::strerror(errno));

  // The radio is set up before the pseudo-terminal is made, so a bad image or fault ends the
  // program before any device appears.
  TSimRadio radio{logFile};
  std::string error;
  if (!opt.image.empty() && !radio.useImage(opt.image, error)) return fail(error);
  radio.setAnswerHandshake(!opt.noHandshake);
  radio.setHandshakesAnswered(opt.handshakes);
  radio.setHangUpAfter(opt.hangUpAfter);
  for (const auto& text : opt.faults)
    if (const std::string problem = radio.faults().add(text); !problem.empty())
      return fail("bad fault '" + text + "': " + problem);

  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
    return fail(std::string("cannot make a pseudo-terminal: ") + std::strerror(errno));
  const std::string device = ptsname(master);

  // Holding the slave open keeps the master alive while the PC has the
  // device closed; raw settings here are what the PC restores on close.
  const int slave = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  if (slave < 0 || tcgetattr(slave, &tio) != 0) return fail(device + ": " + std::strerror(errno));
  // Without raw mode the terminal would echo the radio's answers back to it as if the PC had sent
  // them, and would translate the CR that ends a frame.
  cfmakeraw(&tio);
  // The speed is only nominal on a pseudo-terminal; the pacing comes from Line::byteTime.
  cfsetispeed(&tio, B9600);
  cfsetospeed(&tio, B9600);
  tcsetattr(slave, TCSANOW, &tio);

  if (!opt.link.empty()) {
    struct stat st {};
    // lstat looks at the link itself, so one left pointing to a vanished device is found and
    // replaced too. Any other kind of file stays, and symlink then fails.
    if (lstat(opt.link.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) ::unlink(opt.link.c_str());
    if (symlink(device.c_str(), opt.link.c_str()) != 0)
      return fail(opt.link + ": " + std::strerror(errno));
  }

  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sigset_t blocked;
  sigemptyset(&blocked);
  // A signal arriving between the two calls is not lost: the handler has stored it, and run stops
  // before its first round.
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(sig, &sa, nullptr);
    sigaddset(&blocked, sig);
  }
  // Delivered only inside ppoll, so a signal cannot slip in between.
  sigprocmask(SIG_BLOCK, &blocked, nullptr);
  // Writing to a closed pipe, such as standard output or the log, then fails with an error instead
  // of ending the process.
  signal(SIGPIPE, SIG_IGN);

  radio.logOpened("radio on " + device + (opt.pace ? ", 9600 baud pacing" : "") +
                  (opt.image.empty() ? "" : ", memory " + opt.image));
  // Printed only when the device, the link and the signal handling are ready, so a program waiting
  // for this line can open the device at once. The flush is needed because output to a pipe is
  // buffered and run does not return until the end.
  std::printf("%s\n", device.c_str());
  std::fflush(stdout);

  Line line{master, slave, radio, opt.pace};
  return line.run(opt.link);
}
