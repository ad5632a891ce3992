#pragma once
// The optional settings file (stem + ".INI"): KEY=value lines; '#' at the start of a line or
// after a blank starts a comment. It names the serial devices of COM1 to COM4 and the printer,
// and sets the safety net of the transfers. The program never writes it.
#include <array>
#include <string>

namespace tessaly {

struct Settings {
  std::array<std::string, 4> com;  // empty: the platform's default device
  std::string printer;             // empty: the system's print service
  bool verify = false;             // VERIFY=1: Program to Radio reads the radio back
  std::string backup;              // BACKUP=: the backup folder, "off", or empty for the default
  std::string log;                 // LOG=: the full-screen program's exchange log, empty for none
};

// The keys of text over those of base (a system-wide file's). Unknown keys and malformed lines
// are ignored; keys are compared without regard to case.
Settings parseSettings(const std::string& text, Settings base = {});
// A missing or unreadable file (or no name) leaves base as it is.
Settings readSettings(const std::string& path, Settings base = {});

}  // namespace tessaly
