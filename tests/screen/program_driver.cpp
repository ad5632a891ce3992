/*
 * Puts a scenario on top of a ScreenSession that runs in a ProgramHome folder: input files are
 * written first, start launches the program, and the key, menu and dialog steps then act on that
 * session. They use s without a check, so start comes before them. Saved bytes are read back from
 * the folder and can be compared through difference with what expected writes there.
 */
#include "screen/program_driver.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace screen {

// A missing final newline makes no difference: "a" and "a\n" both read as one line and give "".
std::string difference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool ma = bool(std::getline(a, x)), mb = bool(std::getline(b, y));
    if (!ma && !mb) return "";
    if (!ma || !mb || x != y)
      return "line " + std::to_string(line) + ": want \"" + x + "\" got \"" + y + "\"";
  }
}

const char* builtProgram() { return ZQ481_PROGRAM; }
const char* builtRadio() { return ZQ481_RADIO; }

std::string builtHelpFile() {
  std::ifstream in{ZQ481_BUILT_HELP, std::ios::binary};
  return std::string{std::istreambuf_iterator<char>(in), {}};
}

ProgramDriver::ProgramDriver(const std::string& program) : home{program} {}

// Members go in reverse order of declaration, so s ends the program before home removes the folder
// it runs in.
ProgramDriver::~ProgramDriver() = default;

bool ProgramDriver::writeDefaults(const tessaly::TKVEData& defaults) {
  tessaly::TKVEData d = defaults;
  d.directory = home.dir();
  return d.write(home.path("zq481.DEF")) == 1;
}

ScreenSession::Options ProgramDriver::inHome() const {
  ScreenSession::Options o;
  o.cwd = home.dir();
  o.env = {{"HOME", home.dir()}};
  return o;
}

bool ProgramDriver::start(ScreenSession::Options options, const std::string& program,
                          const std::string& ready) {
  // Ended before the new session is built; the assignment alone would have both programs running
  // in the same folder for a moment.
  s.reset();
  s = std::make_unique<ScreenSession>(program.empty() ? home.program() : program, options);
  return ready.empty() || s->waitFor(ready);
}

void ProgramDriver::send(const std::string& keys, int times) {
  for (int i = 0; i < times; ++i) s->send(keys);
}

void ProgramDriver::keys(std::initializer_list<std::string> list) {
  for (const std::string& k : list) s->send(k);
}

void ProgramDriver::menu(char menuLetter, const std::string& item) {
  s->send(key::alt(menuLetter));
  s->send(item);
}

// The first wait matters: waitGone is true at once for a text that has not appeared yet.
bool ProgramDriver::answer(const std::string& text) {
  if (!s->waitFor(text)) return false;
  s->send(key::kEnter);
  return s->waitGone(text);
}

// Counts 20 ms a turn while settle may take 40, so ms = 2000 can last about 4 s.
bool ProgramDriver::eventually(const std::function<bool()>& pred, int ms) {
  for (int waited = 0; !pred(); waited += 20) {
    if (waited > ms) return false;
    s->settle(20, 40);
  }
  return true;
}

bool ProgramDriver::rowShows(int r, const std::string& text, int ms) {
  return eventually([&] { return s->find(r, text) != 0; }, ms);
}

bool ProgramDriver::shows(const std::string& text) const {
  return s->screen().find(text) != std::string::npos;
}

std::string ProgramDriver::saveAs(const std::string& name) {
  menu('f', "a");
  // Failures return the screen in place of the file's bytes, so a failed comparison shows what was
  // there.
  if (!s->waitFor("Save a File")) return "(no Save a File dialog)\n" + s->screen();
  s->send(std::string(100, '\x7f'));  // away with the proposed name, in one go
  s->send(name);
  s->send(key::kEnter);
  if (!s->waitGone("Save a File")) return "(the dialog stayed)\n" + s->screen();
  // The file appears once it is complete.
  eventually([&] { return home.exists(name); }, 3000);
  return home.read(name);
}

std::string ProgramDriver::expected(const tessaly::TKVEData& data) {
  tessaly::TKVEData d = data;
  d.directory = home.dir();
  d.write(home.path("EXPECTED.TMP"));
  return home.read("EXPECTED.TMP");
}

int ProgramDriver::quit() {
  s->send(key::kAltX);
  return s->waitExit();
}

}  // namespace screen
