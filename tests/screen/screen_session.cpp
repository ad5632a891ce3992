#include "screen/screen_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace screen {
namespace {
long nowMs() {
  using namespace std::chrono;
  return long(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
// The clock of the program's idle notices.
std::int64_t monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}
constexpr const char* kIdleNoticeVariable = "ZQ481_TEST_IDLE_FD";
// What such a program sends (TKVEApplication::IdleNotice).
struct IdleNotice {
  std::int64_t began;  // CLOCK_MONOTONIC, ns
  std::int64_t still;  // no timer running: no progress or printing under way
};
// How long a program that says when it is idle may take over keys.
constexpr int kIdleWaitMs = 5000;
// Quiet that counts as settled on a screen that no notice can tell about.
constexpr int kQuietMs = 150;
std::string mouse(int button, int col, int row, char kind) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row) +
         kind;
}
}  // namespace

namespace key {
std::string alt(char c) { return std::string("\x1b") + c; }
std::string press(int col, int row) { return mouse(0, col, row, 'M'); }
std::string release(int col, int row) { return mouse(0, col, row, 'm'); }
std::string click(int col, int row) { return press(col, row) + release(col, row); }
std::string rightClick(int col, int row) {
  return mouse(2, col, row, 'M') + mouse(2, col, row, 'm');
}
std::string chord(int col, int row) {
  return mouse(2, col, row, 'M') + click(col, row) + mouse(2, col, row, 'm');
}
}  // namespace key

ProgramHome::ProgramHome(const std::string& binary, const std::string& linkName) {
  std::string tmpl = (fs::temp_directory_path() / "tessaly-XXXXXX").string();
  // mkdtemp replaces the X's in place, so tmpl holds the real folder name afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  program_ = dir_ + "/" + linkName;
  // A relative link target would be looked up from the new folder, hence the absolute path.
  fs::create_symlink(fs::absolute(binary), program_);
}

ProgramHome::~ProgramHome() {
  std::error_code ec;
  // The error_code form does not throw on a file system error, which in a destructor would end the
  // test process. The link is removed, not the program it points to.
  fs::remove_all(dir_, ec);
}

void ProgramHome::write(const std::string& name, const std::string& bytes) const {
  std::ofstream f(path(name), std::ios::binary | std::ios::trunc);
  f << bytes;
}

// A file that cannot be opened reads as "", just like an empty one; exists tells them apart.
std::string ProgramHome::read(const std::string& name) const {
  std::ifstream f(path(name), std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool ProgramHome::exists(const std::string& name) const { return fs::exists(path(name)); }

ScreenSession::ScreenSession(const std::string& program, Options o)
    : cols_(o.cols), rows_(o.rows), answerProbes_(o.answerProbes && !o.silent), silent_(o.silent) {
  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  // Answers the program's terminal queries.
  vterm_output_set_callback(
      vt_,
      [](const char* s, size_t n, void* self) {
        auto* session = static_cast<ScreenSession*>(self);
        if (!session->silent_ && write(session->fd_, s, n) < 0) {}
      },
      this);
  scr_ = vterm_obtain_screen(vt_);
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = [](VTermProp prop, VTermValue* val, void* self) {
      auto* session = static_cast<ScreenSession*>(self);
      if (prop == VTERM_PROP_CURSORVISIBLE) session->cursorVisible_ = val->boolean;
      if (prop == VTERM_PROP_ALTSCREEN) session->altScreen_ = val->boolean;
      return 1;
    };
    return c;
  }();
  vterm_screen_set_callbacks(scr_, &callbacks, this);
  vterm_screen_enable_altscreen(scr_, 1);
  vterm_screen_reset(scr_, 1);

  // The program's end of the idle notices outlives exec; ours stays here.
  int pair[2] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) == 0) notices_ = pair[0];
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows_);
  ws.ws_col = static_cast<unsigned short>(cols_);
  pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ > 0) {
    if (pair[1] >= 0) close(pair[1]);
    if (const char* name = ptsname(fd_)) slave_ = open(name, O_RDWR | O_NOCTTY);
  }
  if (pid_ == 0) {
    if (pair[1] >= 0 && fcntl(pair[1], F_SETFD, 0) == 0)
      setenv(kIdleNoticeVariable, std::to_string(pair[1]).c_str(), 1);
    // As a fresh terminal session starts it, whatever this process ignores or blocks.
    for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    setenv("TERM", "xterm", 1);
    unsetenv("TMUX");
    unsetenv("COLORTERM");
    for (auto& [k, v] : o.env) setenv(k.c_str(), v.c_str(), 1);
    if (!o.cwd.empty() && chdir(o.cwd.c_str()) != 0) _exit(126);
    if (o.fileSizeLimit >= 0) {
      const rlimit limit{rlim_t(o.fileSizeLimit), rlim_t(o.fileSizeLimit)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), o.args.begin(), o.args.end());
    std::vector<char*> a;
    for (auto& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    execv(a[0], a.data());
    _exit(127);
  }
}

ScreenSession::~ScreenSession() {
  if (!exited_ && pid_ > 0) {
    kill(pid_, SIGTERM);
    for (long end = nowMs() + 2000; nowMs() < end;) {
      pump(20, 10);
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        exited_ = true;
        break;
      }
    }
    if (!exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  if (slave_ >= 0) close(slave_);
  if (notices_ >= 0) close(notices_);
  if (fd_ >= 0) close(fd_);
  vterm_free(vt_);
}

void ScreenSession::pump(int maxMs, int quietMs) {
  const long end = nowMs() + maxMs;
  long last = nowMs();
  while (nowMs() < end && nowMs() - last < quietMs) {
    pollfd p[2] = {{fd_, POLLIN, 0}, {notices_, POLLIN, 0}};
    const int wait = int(std::max(1L, std::min(end - nowMs(), quietMs - (nowMs() - last))));
    if (poll(p, 2, wait) <= 0) continue;
    if (p[1].revents != 0) takeNotices();
    if (p[0].revents == 0) continue;
    if (!readOutput()) return;
    last = nowMs();
  }
}

bool ScreenSession::readOutput() {
  char buf[16384];
  const ssize_t n = read(fd_, buf, sizeof buf);
  if (n <= 0) return false;
  take(buf, std::size_t(n));
  return true;
}

bool ScreenSession::takeNotices() {
  while (notices_ >= 0) {
    IdleNotice n{};
    const ssize_t got = recv(notices_, &n, sizeof n, MSG_DONTWAIT);
    if (got == ssize_t(sizeof n)) {
      tellsIdle_ = true;
      lastIdle_ = std::max(lastIdle_, n.began);
      if (n.still != 0) lastStill_ = std::max(lastStill_, n.began);
      continue;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
    close(notices_);  // the program's end is closed: it has exited
    notices_ = -1;
  }
  return false;
}

bool ScreenSession::waitIdle(std::int64_t since, int ms, bool still) {
  bool output = true;  // the terminal is still open
  long lastOutput = nowMs();
  for (const long end = nowMs() + ms;;) {
    const bool open = takeNotices();
    if (lastStill_ > since || (!still && lastIdle_ > since)) break;
    // Idle while a timer runs: what it shows comes unannounced, so as for any other program.
    const bool moving = lastIdle_ > since;
    if (!open || (moving && nowMs() - lastOutput >= kQuietMs)) break;
    long wait = end - nowMs();
    if (wait <= 0) break;
    if (moving) wait = std::min(wait, kQuietMs - (nowMs() - lastOutput));
    pollfd p[2] = {{notices_, POLLIN, 0}, {output ? fd_ : -1, POLLIN, 0}};
    if (poll(p, 2, int(std::max(1L, wait))) > 0 && p[1].revents != 0) {
      output = readOutput();
      lastOutput = nowMs();
    }
  }
  // All the program wrote before its notice is in the terminal; reading with nothing ready
  // first moves on what the terminal still holds in transit.
  for (pollfd p{fd_, POLLIN, 0}; output && poll(&p, 1, 0) > 0;) output = readOutput();
  return lastIdle_ > since;
}

void ScreenSession::take(const char* bytes, std::size_t n) {
  // Comes before the emulator sees the bytes, so probe replies go out ahead of the emulator's own
  // replies to the same read.
  answerQueries(bytes, n);
  // Only the part that still fits is kept: with 4000 bytes stored and 200 new ones, 96 are added.
  if (firstOutput_.size() < kFirstOutputBytes)
    firstOutput_.append(bytes, std::min(n, kFirstOutputBytes - firstOutput_.size()));
  vterm_input_write(vt_, bytes, n);
  outputBytes_ += n;
  lastOutput_.append(bytes, n);
  if (lastOutput_.size() > 256) lastOutput_.erase(0, lastOutput_.size() - 256);
}

bool ScreenSession::echoAndLines() const {
  termios t{};
  // Terminal settings belong to the device, so this handle shows what the program has set through
  // its own.
  if (slave_ < 0 || tcgetattr(slave_, &t) != 0) return false;
  return (t.c_lflag & ECHO) && (t.c_lflag & ICANON);
}

// The toolkit probes the terminal at start and waits for each answer until a time-out. The
// emulator answers the device attributes itself; these two are answered here as a terminal with
// an answerback text and a colour palette (an xterm) would.
void ScreenSession::answerQueries(const char* bytes, std::size_t n) {
  if (!answerProbes_) return;
  tail_.append(bytes, n);
  std::string reply;
  std::size_t done = 0;  // everything before this is handled
  for (std::size_t i = 0; i < tail_.size(); ++i) {
    if (tail_[i] == '\x05') {
      reply += "vterm";
      done = i + 1;
      continue;
    }
    if (tail_.compare(i, 2, "\x1b]") != 0) continue;
    // A query ends with BEL or with ESC and a backslash; finding the ESC is enough, and the
    // backslash left over matches nothing.
    const auto end = tail_.find_first_of("\x07\x1b", i + 2);
    if (end == std::string::npos) {  // unfinished: keep it for the next read
      // Given up at 256 bytes, so that a sequence that never ends cannot make tail_ grow without
      // bound.
      if (tail_.size() - i < 256)
        done = i;
      else
        done = tail_.size();
      break;
    }
    // For body "4;7;?" the reply drops the question mark and puts the colour there: ESC
    // ]4;7;rgb:0000/0000/0000 and the terminator. Every palette entry is reported black.
    const std::string body = tail_.substr(i + 2, end - i - 2);  // "4;N;?" is a palette query
    if (body.compare(0, 2, "4;") == 0 && body.size() > 4 &&
        body.compare(body.size() - 2, 2, ";?") == 0)
      reply += "\x1b]" + body.substr(0, body.size() - 1) + "rgb:0000/0000/0000\x1b\\";
    i = end;
    done = end + 1;
  }
  const bool maybeQuery = tail_.compare(done, 2, "\x1b]") == 0 || tail_.substr(done) == "\x1b";
  if (done < tail_.size() && !maybeQuery) done = tail_.size();
  tail_.erase(0, done);
  if (!reply.empty() && write(fd_, reply.data(), reply.size()) < 0) {}
}

// The quiet time equals the time left, so a pause in the output does not end the wait early; a
// deadline already past returns at once.
void ScreenSession::pumpUntil(long deadline) {
  for (long now = nowMs(); now < deadline; now = nowMs())
    pump(int(deadline - now), int(deadline - now));
}

bool ScreenSession::waitRead() {
  if (slave_ < 0) {
    pump(60, 60);
    return false;
  }
  bool answered = false;  // output came while the program was taking in the keys
  for (const long end = nowMs() + 3000; nowMs() < end;) {
    int pending = 0;
    // FIONREAD on the program's side counts the input it has not read yet; zero means the keys
    // have been taken in.
    if (ioctl(slave_, FIONREAD, &pending) != 0 || pending == 0) return answered;
    const std::size_t before = outputBytes_;
    pump(2, 2);
    answered = outputBytes_ != before;
  }
  return answered;
}

namespace {

// Alt and a character, an SS3 key (F1..F4) or one CSI sequence, and nothing after it: keys of
// which an answer shows that all were taken.
bool oneEscapeKey(const std::string& keys) {
  if (keys.size() == 2) return keys[1] != '[' && keys[1] != 'O';
  if (keys.size() == 3 && keys[1] == 'O') return true;
  if (keys.size() < 3 || keys[1] != '[') return false;
  for (std::size_t i = 2; i < keys.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(keys[i]);
    if (c >= 0x40 && c <= 0x7E) return i + 1 == keys.size();
    if (c < 0x20 || c > 0x3F) return false;
  }
  return false;
}

}  // namespace

void ScreenSession::send(const std::string& keys) {
  pumpUntil(notBefore_);
  notBefore_ = 0;
  takeNotices();
  if (tellsIdle_) {
    for (std::size_t done = 0; done < keys.size();) {
      const ssize_t n = write(fd_, keys.data() + done, keys.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += std::size_t(n);
    }
    // Its notice must come from a look at the terminal taken after every key was in it.
    lastInput_ = monotonicNs();
    waitIdle(lastInput_, kIdleWaitMs, false);
    return;
  }
  if (write(fd_, keys.data(), keys.size()) < 0) return;
  const bool answered = waitRead();
  // The toolkit takes in what it reads together, with one receiver for all of it, and joins
  // bytes that follow an escape within its key time-out (100 ms) into one key; a lone Esc is
  // told only after that time-out and a turn of its loop, and what it shows meanwhile may
  // still be the answer to earlier keys. So the next keys wait for the answer to these, and
  // after an escape for those time-outs too, but for one escape key the answer to which came:
  // it was taken whole.
  const long readAt = nowMs();
  // A quick program may have answered already: then only what still follows is waited for.
  const bool answeredNow = awaitAnswer(answered ? 20 : 300, 20);
  if (keys == key::kEsc)
    notBefore_ = readAt + 400;
  else if (!keys.empty() && keys[0] == '\x1b')
    notBefore_ = answeredNow && oneEscapeKey(keys) ? 0 : readAt + 150;
}

// Two limits: startMs for the first output, then up to 1 s more until it pauses for quietMs. A key
// that changes nothing thus costs send 300 ms.
bool ScreenSession::awaitAnswer(int startMs, int quietMs) {
  const long end = nowMs() + startMs;
  while (nowMs() < end) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, int(std::max(1L, end - nowMs()))) <= 0) continue;
    char buf[16384];
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n <= 0) return false;
    take(buf, std::size_t(n));
    pump(1000, quietMs);
    return true;
  }
  return false;
}

void ScreenSession::settle() {
  takeNotices();
  if (!tellsIdle_) {
    pump(3000, kQuietMs);
    return;
  }
  // Still since the last keys: nothing changes until the next ones come.
  waitIdle(lastStill_ > lastInput_ ? lastInput_ : monotonicNs(), 3000, true);
}

// The arguments change places here: pump takes the maximum first.
void ScreenSession::settle(int quietMs, int maxMs) { pump(maxMs, quietMs); }

// The screen is tested before anything is read, so text left from earlier counts as found. Rows
// are joined with line breaks, so text running over two rows is not matched.
bool ScreenSession::waitFor(const std::string& text, int ms) {
  for (const long end = nowMs() + ms; screen().find(text) == std::string::npos; pump(50, 20))
    if (nowMs() > end) return false;
  return true;
}

bool ScreenSession::waitGone(const std::string& text, int ms) {
  for (const long end = nowMs() + ms; screen().find(text) != std::string::npos; pump(50, 20))
    if (nowMs() > end) return false;
  return true;
}

std::string ScreenSession::row(int r) const {
  std::string s;
  for (int c = 1; c <= cols_; ++c) {
    VTermScreenCell cell;
    vterm_screen_get_cell(scr_, VTermPos{r - 1, c - 1}, &cell);
    // An empty cell becomes a blank, so a row keeps its full width and ends in blanks. Only the
    // first code point of a cell is used; combining marks are dropped.
    const uint32_t ch = cell.chars[0] ? cell.chars[0] : ' ';
    if (ch == 0xFFFFFFFF) continue;  // right half of a wide character
    if (ch < 0x80) {
      s += char(ch);
    } else if (ch < 0x800) {
      s += char(0xC0 | (ch >> 6));
      s += char(0x80 | (ch & 0x3F));
    } else {
      // Three-byte UTF-8: the line character U+2500 becomes E2 94 80.
      s += char(0xE0 | (ch >> 12));
      s += char(0x80 | ((ch >> 6) & 0x3F));
      s += char(0x80 | (ch & 0x3F));
    }
  }
  return s;
}

std::string ScreenSession::screen() const {
  std::string s;
  for (int r = 1; r <= rows_; ++r) s += row(r) + '\n';
  return s;
}

std::pair<int, int> ScreenSession::where(const std::string& text) const {
  for (int r = 1; r <= rows_; ++r)
    if (int c = find(r, text)) return {r, c};
  return {0, 0};
}

int ScreenSession::find(int r, const std::string& text) const {
  // Columns count cells, so compare cell by cell on an ASCII text.
  const std::string line = row(r);
  const auto at = line.find(text);
  if (at == std::string::npos) return 0;
  // UTF-8 continuation bytes are not counted. In "│ File" the text starts at byte 4, but the bar
  // is one character, so the result is column 3.
  int col = 1;
  for (std::size_t i = 0; i < at; ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
  return col;
}

int ScreenSession::fg(int r, int c) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(scr_, VTermPos{r - 1, c - 1}, &cell);
  // Colours come as the program set them: reverse video does not swap fg and bg here, so ask
  // reverse as well.
  return VTERM_COLOR_IS_INDEXED(&cell.fg) ? cell.fg.indexed.idx : -1;
}

int ScreenSession::bg(int r, int c) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(scr_, VTermPos{r - 1, c - 1}, &cell);
  return VTERM_COLOR_IS_INDEXED(&cell.bg) ? cell.bg.indexed.idx : -1;
}

bool ScreenSession::reverse(int r, int c) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(scr_, VTermPos{r - 1, c - 1}, &cell);
  return cell.attrs.reverse;
}

bool ScreenSession::bold(int r, int c) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(scr_, VTermPos{r - 1, c - 1}, &cell);
  return cell.attrs.bold;
}

int ScreenSession::cursorRow() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int ScreenSession::cursorCol() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

void ScreenSession::resize(int cols, int rows) {
  cols_ = cols;
  rows_ = rows;
  vterm_set_size(vt_, rows, cols);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ioctl(fd_, TIOCSWINSZ, &ws);
  kill(pid_, SIGWINCH);
  takeNotices();
  if (tellsIdle_) {
    lastInput_ = monotonicNs();
    waitIdle(lastInput_, kIdleWaitMs, false);
  } else {
    pump(300, 100);
  }
}

int ScreenSession::waitExit(int ms) {
  int st = 0;
  for (const long end = nowMs() + ms; nowMs() < end; pump(20, 10))
    if (waitpid(pid_, &st, WNOHANG) == pid_) {
      // The child is reaped now, so the destructor must leave its pid alone. The status can be had
      // once: a later call finds no child and returns -2 after ms.
      exited_ = true;
      // All it wrote is waiting already: its last words are part of the screen.
      pump(1000, 20);
      return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
  return -2;
}

}  // namespace screen
