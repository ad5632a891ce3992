#pragma once
// The real program started from a private folder on a terminal, and the steps its scenarios
// share: the files it starts with, menu commands, message boxes, saving the configuration and
// what the data writer gives for the expected one.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "data/kve_data.h"
#include "screen/screen_session.h"

namespace screen {

// The program and the radio simulator as built.
const char* builtProgram();
const char* builtRadio();
// The help file as the build writes it beside the program.
std::string builtHelpFile();
// "" when both texts are equal line by line, else the first line that differs.
std::string difference(const std::string& want, const std::string& got);

class ProgramDriver {
 public:
  // program: what the private folder links to.
  explicit ProgramDriver(const std::string& program = builtProgram());
  virtual ~ProgramDriver();
  ProgramDriver(const ProgramDriver&) = delete;
  ProgramDriver& operator=(const ProgramDriver&) = delete;

  // Files read at start. The defaults file's folder is set to the private one; false when it
  // could not be written.
  bool writeDefaults(const tessaly::TKVEData& defaults);
  void writeSettings(const std::string& text) { home.write("zq481.INI", text); }
  void writeHelpFile() { home.write("zq481.H16", builtHelpFile()); }

  // Starts the program (program: another one than the folder's link) and, when ready is not
  // empty, waits for it on the screen. A session still running is ended first.
  bool start(ScreenSession::Options options = {}, const std::string& program = "",
             const std::string& ready = "File(F)");
  // The usual options: the private folder as working and home folder.
  ScreenSession::Options inHome() const;

  void send(const std::string& keys, int times = 1);
  void keys(std::initializer_list<std::string> list);
  // Opens a menu by its Alt letter and picks an item by its letter.
  void menu(char menuLetter, const std::string& item);
  // A message box: shown, closed with Enter, gone.
  bool answer(const std::string& text);
  // Until pred holds, reading the screen meanwhile; false after ms.
  bool eventually(const std::function<bool()>& pred, int ms = 2000);
  // Row r shows text (the program may redraw a little after reading a key).
  bool rowShows(int r, const std::string& text, int ms = 1500);
  bool shows(const std::string& text) const;
  // File > Save As under name in the private folder; the bytes written.
  std::string saveAs(const std::string& name);
  // The bytes the data writer gives for a configuration saved from the private folder.
  std::string expected(const tessaly::TKVEData& data);
  // Alt-X; the exit status (see ScreenSession::waitExit).
  int quit();

  ScreenSession& screen() { return *s; }

  ProgramHome home;
  std::unique_ptr<ScreenSession> s;
};

}  // namespace screen
