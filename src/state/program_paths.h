#pragma once
// Where the program and its files are: the program's path as started, its stem (the path without
// the extension of its last component), and the defaults, settings and help files derived from it.
#include <string>

namespace tessaly {

// An installed program (<prefix>/bin/zq481 beside <prefix>/share/zq481/zq481.H16) keeps nothing
// in its own folder: the settings are the system's, then the user's, and the defaults file is
// the user's. A program anywhere else keeps its files beside it.
struct ProgramPaths {
  std::string programPath;  // absolute, normalised; a symlink is kept, not resolved
  std::string stem;
  std::string directory;  // the program's folder
  bool installed = false;
  std::string defaultsFile;        // stem + ".DEF", or the per-user copy; empty: none can be kept
  std::string systemSettingsFile;  // <sysconfdir>/zq481/zq481.INI when installed, else empty
  std::string settingsFile;        // stem + ".INI" beside the defaults file; its keys win
  std::string helpFile;            // stem + ".H16", or the installed copy
  std::string startFolder;         // the default directory without a defaults file
};

// The program path from argv[0]: made absolute and normalised when it holds a '/', else the
// executable the system started.
std::string programPathFrom(const std::string& argv0, const std::string& currentDir);
// The path without the text from its last '.', a '.' counting only in the last component.
std::string stemOf(const std::string& path);
// The path up to its last '/' ("/" for a file in the root folder).
std::string directoryOf(const std::string& path);

// The user's home folder: $HOME when it is an absolute path, else the password database's; empty
// when there is none.
std::string userHomeFolder();

// Where a file of the program's stem with this extension is kept: beside the program when its
// folder is writable or the file is already there, else in the user's configuration folder
// ($XDG_CONFIG_HOME/zq481, ~/.config/zq481); beside the program again when the user has no home.
std::string configFileFor(const std::string& stem, const std::string& extension);

// The help file beside the program, else the installed one; when neither exists, the name
// beside the program (the one the user is told about).
std::string helpFileFor(const std::string& stem);

// The system's settings folder of an installation prefix: the configured one for the prefix
// the program was built for, else as CMake gives it (/etc for /usr, /etc/opt/X for /opt/X,
// PREFIX/etc for the rest).
std::string systemConfigFolder(const std::string& prefix);

// The paths of a program at programPath (as programPathFrom gives it).
ProgramPaths programPathsAt(const std::string& programPath);
ProgramPaths locateProgram(const char* argv0);

}  // namespace tessaly
