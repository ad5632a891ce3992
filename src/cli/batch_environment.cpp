#include "batch_environment.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace tessaly {
namespace {

// Absolute, without "." or ".." parts; symbolic links are kept, so that a link to the program
// in another folder makes that folder its home.
std::string normalise(const std::string& path) {
  std::string full = path;
  if (full.empty() || full[0] != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) full = std::string(cwd) + "/" + full;
  }
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i <= full.size()) {
    std::size_t j = full.find('/', i);
    if (j == std::string::npos) j = full.size();
    const std::string part = full.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

std::string programPath(const char* argv0) {
  const std::string arg = argv0 ? argv0 : "";
  if (arg.find('/') != std::string::npos) return normalise(arg);
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, std::size_t(n));
  return normalise(arg);
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string stemOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Beside the program when its folder is writable or the file is there already; otherwise in
// the user's configuration folder.
std::string configFile(const std::string& program, const char* extension) {
  const std::string local = stemOf(program) + extension;
  if (exists(local) || ::access(folderOf(program).c_str(), W_OK) == 0) return local;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = xdg && *xdg ? std::string(xdg)
                                       : std::string(home ? home : "") + "/.config";
  return base + "/zq481/zq481" + extension;
}

std::string trim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return std::string();
  const std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

void readSettings(const std::string& path, BatchEnvironment& env) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(line.substr(0, eq));
    const std::string value = trim(line.substr(eq + 1));
    if (key.size() == 4 && key.compare(0, 3, "COM") == 0 && key[3] >= '1' && key[3] <= '4')
      env.ports[std::size_t(key[3] - '1')] = value;
    else if (key == "PRN")
      env.printerPath = value;
  }
}

}  // namespace

BatchEnvironment loadBatchEnvironment(const char* argv0) {
  BatchEnvironment env;
  const std::string program = programPath(argv0);
  if (!env.defaults.read(configFile(program, ".DEF"))) {
    env.defaults = TKVEData();
    env.defaults.directory = folderOf(program);
  }
  env.defaults.fileName.clear();

  const PortTable fallback = defaultPortTable();
  readSettings(configFile(program, ".INI"), env);
  for (std::size_t i = 0; i < env.ports.size(); i++)
    if (env.ports[i].empty()) env.ports[i] = fallback[i];
  return env;
}

}  // namespace tessaly
