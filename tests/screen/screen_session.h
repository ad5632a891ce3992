#pragma once
// Drives the real program on a pseudo-terminal and reads its screen through a terminal emulator,
// the way a user sees it. Waits are for text with a time-out, never fixed sleeps.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace screen {

// Keys as an xterm sends them.
namespace key {
constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";
constexpr const char* kRight = "\x1b[C";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kHome = "\x1b[H";
constexpr const char* kEnd = "\x1b[F";
constexpr const char* kPgUp = "\x1b[5~";
constexpr const char* kPgDn = "\x1b[6~";
constexpr const char* kInsert = "\x1b[2~";
constexpr const char* kDelete = "\x1b[3~";
constexpr const char* kTab = "\t";
constexpr const char* kBackTab = "\x1b[Z";
constexpr const char* kEnter = "\r";
constexpr const char* kEsc = "\x1b";
constexpr const char* kBackspace = "\x7f";
constexpr const char* kF1 = "\x1bOP";
constexpr const char* kF10 = "\x1b[21~";
constexpr const char* kAltX = "\x1bx";
std::string alt(char c);
// A left click (press and release) at a 1-based column and row; right: the right button.
std::string click(int col, int row);
std::string rightClick(int col, int row);
// Both buttons: the right one held while the left one clicks.
std::string chord(int col, int row);
std::string press(int col, int row);
std::string release(int col, int row);
}  // namespace key

// A temporary folder holding a symlink to the program, so that its defaults, settings and data
// files are private to one test. Removed with everything in it at destruction.
class ProgramHome {
 public:
  explicit ProgramHome(const std::string& binary, const std::string& linkName = "zq481");
  ~ProgramHome();
  ProgramHome(const ProgramHome&) = delete;
  ProgramHome& operator=(const ProgramHome&) = delete;

  const std::string& dir() const { return dir_; }
  const std::string& program() const { return program_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string dir_, program_;
};

class ScreenSession {
 public:
  struct Options {
    std::vector<std::string> args;  // after argv[0]
    std::string cwd;                // empty: the current one
    std::map<std::string, std::string> env;
    int cols = 80, rows = 25;
    // Answer the toolkit's start-up probes (answerback, colour palette) as a quick terminal
    // would; off, only what the emulator answers itself comes back.
    bool answerProbes = true;
    // Answer nothing at all, not even what the emulator answers itself (device attributes,
    // cursor position): a bare pseudo-terminal or a serial line.
    bool silent = false;
    // The largest file the program may write (RLIMIT_FSIZE), in bytes; negative: no limit.
    long fileSizeLimit = -1;
  };
  ScreenSession(const std::string& program, Options options);
  explicit ScreenSession(const std::string& program) : ScreenSession(program, Options{}) {}
  ~ScreenSession();
  ScreenSession(const ScreenSession&) = delete;
  ScreenSession& operator=(const ScreenSession&) = delete;

  // Writes keys (in one write: keys sent together are read together), and returns once the
  // program has taken them in and every byte of its answer is read; a worker thread's or a
  // timer's later reports need waitFor. A program that says when it is idle (see
  // TKVEApplication::tellIdle) is waited for exactly that long; for any other the keys come
  // once it can tell them from the previous ones, and its answer is taken in for a short while.
  void send(const std::string& keys);
  // True once text is on the screen (or gone, for waitGone) within ms.
  bool waitFor(const std::string& text, int ms = 3000);
  bool waitGone(const std::string& text, int ms = 3000);
  // Reads output until the screen has settled (at most 3 s): for a program that says when it
  // is idle, until it has been idle with no timer under way since the last keys (while one
  // runs, until the screen has been quiet for 150 ms); a worker thread's later reports need
  // waitFor. For any other program, until the screen has been quiet for 150 ms.
  void settle();
  // Reads output until the screen has been quiet for quietMs (at most maxMs): a wait in time,
  // for what a timer or another thread shows, or for what must not come.
  void settle(int quietMs, int maxMs = 3000);

  std::string row(int r) const;  // 1-based, UTF-8
  std::string screen() const;
  // Column (1-based) where text starts on row r, or 0.
  int find(int r, const std::string& text) const;
  // Row and column where text first shows on the screen, or {0, 0}.
  std::pair<int, int> where(const std::string& text) const;
  // Indexed colours of a cell (-1 when not an indexed colour) and the reverse attribute.
  int fg(int r, int c) const;
  int bg(int r, int c) const;
  bool reverse(int r, int c) const;
  bool bold(int r, int c) const;
  // The text cursor: 1-based position, and whether the program shows it.
  int cursorRow() const;
  int cursorCol() const;
  bool cursorVisible() const { return cursorVisible_; }
  // The first bytes the program wrote, as they came: what it asked the terminal at start-up.
  const std::string& firstOutput() const { return firstOutput_; }
  // The terminal as the program leaves it: the alternate screen, and the line discipline's echo
  // and line editing (as stty shows them).
  bool altScreen() const { return altScreen_; }
  bool echoAndLines() const;
  // The last bytes the program wrote (up to 256).
  const std::string& lastOutput() const { return lastOutput_; }

  void resize(int cols, int rows);
  // Exit status (0..255), -1 for a signal, -2 when it did not exit within ms.
  int waitExit(int ms = 3000);
  pid_t pid() const { return pid_; }

 private:
  void pump(int maxMs, int quietMs);
  void answerQueries(const char* bytes, std::size_t n);
  // Everything read from the program goes through here.
  void take(const char* bytes, std::size_t n);
  void pumpUntil(long deadline);
  // Reads the idle notices that have come; false once the program can send no more.
  bool takeNotices();
  // Waits until the program says it is idle at a time after since (CLOCK_MONOTONIC, ns) and,
  // with still, that no timer runs (or, while one does, until the screen has been quiet for a
  // while), then reads all it wrote before saying so; false when it said nothing within ms.
  bool waitIdle(std::int64_t since, int ms, bool still);
  // Reads the program's output; false at its end.
  bool readOutput();
  // Waits until the program has read the keys; true when it answered meanwhile.
  bool waitRead();
  // Waits up to startMs for output, then until it has been quiet for quietMs; false when
  // nothing came.
  bool awaitAnswer(int startMs, int quietMs);

  VTerm* vt_ = nullptr;
  VTermScreen* scr_ = nullptr;
  int fd_ = -1, cols_, rows_;
  int slave_ = -1;             // our own handle on the program's terminal: how much it has not read
  int notices_ = -1;           // the idle notices' socket; -1 once the program closed its end
  bool tellsIdle_ = false;     // the program sent a notice: it says when it is idle
  std::int64_t lastIdle_ = 0;  // the time of the latest notice
  std::int64_t lastStill_ = 0;  // and of the latest one with no timer running
  std::int64_t lastInput_ = 0;  // when keys or a new size last went to the program
  long notBefore_ = 0;          // the next keys must not come before this time
  std::string tail_;            // the end of the output, for queries split across reads
  static constexpr std::size_t kFirstOutputBytes = 4096;
  std::string firstOutput_;
  std::size_t outputBytes_ = 0;  // read by pump so far
  bool answerProbes_ = true;
  bool silent_ = false;
  bool cursorVisible_ = true;
  bool altScreen_ = false;
  std::string lastOutput_;
  pid_t pid_ = -1;
  bool exited_ = false;
};

}  // namespace screen
