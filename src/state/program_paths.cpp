#include "state/program_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tessaly {
namespace {

// The error_code overload keeps a missing or unreachable path from throwing; it just counts as no
// file.
bool isFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Empty when the user has no home folder at all.
std::string userConfigDir() {
  // A relative or empty value is passed over, and the home folder decides instead.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
    return std::string(x) + "/zq481";
  const std::string home = userHomeFolder();
  return home.empty() ? home : home + "/.config/zq481";
}

// What a shell started for a bare name: the first executable file of that name on PATH (an
// empty entry is the current folder; no PATH, the system's default one). Only a file that is
// the running program counts: a program started by its path with a bare argv[0] was not found
// there.
std::string foundOnPath(const std::string& name, const std::string& currentDir) {
  struct stat running;
  if (::stat("/proc/self/exe", &running) != 0) return "";
  std::string path;
  if (const char* p = std::getenv("PATH")) {
    path = p;
  } else {
    const std::size_t n = confstr(_CS_PATH, nullptr, 0);
    path.assign(n, '\0');
    if (n > 0) confstr(_CS_PATH, path.data(), n);
    path.resize(path.find('\0') == std::string::npos ? path.size() : path.find('\0'));
  }
  for (std::size_t from = 0; from <= path.size();) {
    std::size_t to = path.find(':', from);
    if (to == std::string::npos) to = path.size();
    std::string dir = path.substr(from, to - from);
    from = to + 1;
    if (dir.empty()) dir = ".";
    if (dir.front() != '/') dir = currentDir + "/" + dir;
    const std::string candidate = dir + "/" + name;
    struct stat st;
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return st.st_dev == running.st_dev && st.st_ino == running.st_ino ? candidate : "";
  }
  return "";
}

}  // namespace

std::string userHomeFolder() {
  if (const char* h = std::getenv("HOME"); h && *h == '/') return h;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system sets no limit, so 16384 bytes are used then.
  std::string buffer(std::size_t(size > 0 ? size : 16384), '\0');
  passwd pw{};
  passwd* user = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, leaving user null, so both must be
  // tested.
  if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &user) != 0 || !user ||
      !user->pw_dir || user->pw_dir[0] != '/')
    return "";
  // pw_dir points into buffer; the returned string is a copy that outlives it.
  return user->pw_dir;
}

std::string programPathFrom(const std::string& argv0, const std::string& currentDir) {
  std::string started = argv0;
  if (argv0.find('/') == std::string::npos) {
    started = argv0.empty() ? "" : foundOnPath(argv0, currentDir);
    if (started.empty()) {
      std::error_code ec;
      const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
      return ec ? argv0 : exe.string();
    }
  }
  fs::path p = started;
  if (p.is_relative()) p = fs::path(currentDir) / p;
  // lexically_normal keeps symlinks: the link's folder is the program's home.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string stemOf(const std::string& path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // A '.' in a folder name does not count: "/opt/v1.2/zq481" stays whole, while "/opt/zq481.bin"
  // becomes "/opt/zq481".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

std::string directoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string configFileFor(const std::string& stem, const std::string& extension) {
  const std::string beside = stem + extension;
  // A file already beside the program is used even when the folder cannot be written to.
  if (isFile(beside) || access(directoryOf(stem).c_str(), W_OK) == 0) return beside;
  // A folder others may write to (/tmp) would let them plant a settings file first.
  const std::string user = userConfigDir();
  return user.empty() ? beside : user + "/" + baseName(stem) + extension;
}

std::string helpFileFor(const std::string& stem) {
  const std::string beside = stem + ".H16";
  if (isFile(beside)) return beside;
  std::error_code ec;
  // An installed copy: <prefix>/bin/zq481 and <prefix>/share/zq481/zq481.H16.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Beside the real program, when it was started through a link.
    const std::string real = (exe.parent_path() / "zq481.H16").string();
    if (isFile(real)) return real;
    const std::string shared =
        (exe.parent_path().parent_path() / "share/zq481/zq481.H16").lexically_normal().string();
    if (isFile(shared)) return shared;
  }
#ifdef TESSALY_DATADIR
  const std::string installed = std::string(TESSALY_DATADIR) + "/zq481/zq481.H16";
  if (isFile(installed)) return installed;
#endif
  return beside;
}

std::string systemConfigFolder(const std::string& prefix) {
#if defined(TESSALY_PREFIX) && defined(TESSALY_SYSCONFDIR)
  if (prefix == TESSALY_PREFIX) return TESSALY_SYSCONFDIR;
#endif
  if (prefix == "/" || prefix == "/usr") return "/etc";
  if (prefix.rfind("/opt/", 0) == 0) return "/etc" + prefix;
  return prefix + "/etc";
}

ProgramPaths programPathsAt(const std::string& programPath) {
  ProgramPaths p;
  p.programPath = programPath;
  p.stem = stemOf(p.programPath);
  p.directory = directoryOf(p.programPath);
  p.startFolder = p.directory;
  const std::string prefix = directoryOf(p.directory);
  const std::string shared = (prefix == "/" ? "" : prefix) + "/share/zq481/zq481.H16";
  p.installed = baseName(p.directory) == "bin" && isFile(shared);
  if (p.installed) {
    // Root included: a file in <prefix>/bin would outlive the package.
    const std::string user = userConfigDir();
    p.defaultsFile = user.empty() ? user : user + "/" + baseName(p.stem) + ".DEF";
    p.systemSettingsFile = systemConfigFolder(prefix) + "/zq481/" + baseName(p.stem) + ".INI";
    p.settingsFile = user.empty() ? user : user + "/" + baseName(p.stem) + ".INI";
    const std::string home = userHomeFolder();
    p.startFolder = home.empty() ? "/" : home;
  } else {
    p.defaultsFile = configFileFor(p.stem, ".DEF");
    p.settingsFile = directoryOf(p.defaultsFile) + "/" + baseName(p.stem) + ".INI";
  }
  p.helpFile = p.installed && !isFile(p.stem + ".H16") ? shared : helpFileFor(p.stem);
  return p;
}

ProgramPaths locateProgram(const char* argv0) {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  return programPathsAt(programPathFrom(argv0 ? argv0 : "", ec ? "/" : cwd.string()));
}

}  // namespace tessaly
