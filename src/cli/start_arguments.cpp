/*
 * Sorts the command line into a batch job, a full-screen start or a usage error.
 * readStartArguments looks for a batch command in argv[1] first, then walks the arguments from
 * left to right. The first one it cannot accept ends the walk with an error text. unknownOption
 * and notADataFile write most of these texts and ask nearestWord, which ranks candidates by
 * editDistance, for a suggestion. Nothing is printed here and no state is kept between calls.
 */
#include "cli/start_arguments.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "cli/batch.h"

namespace tessaly {
namespace {

struct ToolkitOption {
  const char* name;
  // The value may follow after '=' or as the next argument.
  bool takesValue;
};

// FINAL CUT's own options, which it reads with getopt_long.
const ToolkitOption kToolkitOptions[] = {
    {"encoding", true},
    {"log-file", true},
    {"no-mouse", false},
    {"no-optimized-cursor", false},
    {"no-terminal-detection", false},
    {"no-terminal-data-request", false},
    {"no-color-change", false},
    {"no-sgr-optimizer", false},
    {"vgafont", false},
    {"newfont", false},
    {"dark-theme", false},
};

std::string lower(std::string s) {
  // tolower is undefined for negative values, which a plain char above 127 can be, hence the cast.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Optimal string alignment distance: edits of one letter, and two neighbours swapped.
std::size_t editDistance(const std::string& a, const std::string& b) {
  const std::size_t n = a.size(), m = b.size();
  // d[i][j] is the distance between the first i letters of a and the first j of b; row and column
  // 0 are pure deletions and insertions.
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // "raed" against "read": at i = j = 3 the swap gives d[1][1] + 1 = 1, where single-letter
      // edits alone would give 2. The guard on i and j keeps the indexes i - 2 and j - 2 inside
      // the table.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m];
}

bool isDataFileName(const std::string& name) {
  const std::string l = lower(name);
  const auto at = l.find(".dat");
  return at != std::string::npos && at + 4 == l.size() && name.back() != '/';
}

// Only the full spelling counts: "--hel" goes on to the option check and fails there.
bool isHelpOrVersion(const char* arg) {
  return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0 ||
         std::strcmp(arg, "--version") == 0;
}

// The toolkit option that a long option names: exactly, or as the only option it begins
// (getopt_long takes unambiguous abbreviations).
const ToolkitOption* toolkitOption(const std::string& name) {
  const ToolkitOption* found = nullptr;
  for (const ToolkitOption& o : kToolkitOptions) {
    if (name == o.name) return &o;
    if (!name.empty() && std::strncmp(o.name, name.c_str(), name.size()) == 0) {
      // A second match makes the abbreviation ambiguous: "no-terminal" begins two options and
      // gives null, "no-terminal-de" just one.
      if (found) return nullptr;
      found = &o;
    }
  }
  return found;
}

// Empty when the current directory cannot be told: the name would then be taken from the
// default directory, which may hold another file of that name.
std::string absolute(const std::string& name) {
  // The name must not be empty; isDataFileName has made sure of that for the caller.
  if (name.front() == '/') return name;
  std::string dir(4096, '\0');
  if (!::getcwd(dir.data(), dir.size())) return "";
  dir.resize(std::strlen(dir.c_str()));
  // In the root directory dir already ends in '/', so "/" and "a.dat" give "/a.dat".
  return dir + (dir.back() == '/' ? "" : "/") + name;
}

StartArguments usage(std::string error) {
  StartArguments a;
  a.kind = StartArguments::usage;
  a.error = std::move(error);
  return a;
}

StartArguments unknownOption(const std::string& arg) {
  std::vector<std::string> options = {"--help", "--version"};
  for (const ToolkitOption& o : kToolkitOptions) options.push_back(std::string("--") + o.name);
  // Only the part before '=' is compared, so a long value does not add to the distance:
  // "--encodign=x" still finds "--encoding".
  const std::string hint = nearestWord(arg.substr(0, arg.find('=')), options);
  return usage(
      "unknown option '" + arg + "'" +
      (hint.empty() ? "; zq481 --help lists the commands" : "; did you mean '" + hint + "'?"));
}

// The order of the tests picks the message: a real command in the wrong place, then something that
// looks like a file name, and only then a mistyped command.
StartArguments notADataFile(const std::string& arg) {
  const std::vector<std::string>& commands = batchCommandNames();
  if (std::find(commands.begin(), commands.end(), arg) != commands.end())
    return usage("the command '" + arg + "' must come first: zq481 " + arg + " ...");
  if (arg.find_first_of("./") != std::string::npos)
    return usage("'" + arg + "' is neither a command nor a data file (*.DAT)");
  const std::string hint = nearestWord(arg, commands);
  return usage(
      "unknown command '" + arg + "'" +
      (hint.empty() ? "; zq481 --help lists the commands" : "; did you mean '" + hint + "'?"));
}

}  // namespace

std::string nearestWord(const std::string& word, const std::vector<std::string>& words) {
  const std::string w = lower(word);
  std::string best;
  std::size_t bestDistance = 3;  // more than two edits is another word
  for (const std::string& candidate : words) {
    const std::size_t d = editDistance(w, lower(candidate));
    // Short words are close to everything: ask for more than half of the letters to match.
    if (d < bestDistance && 2 * d < candidate.size()) {
      bestDistance = d;
      best = candidate;
    }
  }
  return best;
}

StartArguments readStartArguments(int argc, char** argv) {
  StartArguments start;
  if (argc < 2 || !argv[1]) return start;
  const std::vector<std::string>& commands = batchCommandNames();
  // Only argv[1] is tested, and case matters; the arguments after a command are not examined here.
  if (std::find(commands.begin(), commands.end(), argv[1]) != commands.end()) {
    start.kind = StartArguments::batch;
    return start;
  }
  bool optionsEnd = false;
  for (int i = 1; i < argc && argv[i]; ++i) {
    const std::string arg = argv[i];
    if (!optionsEnd && arg == "--") {
      optionsEnd = true;
      continue;
    }
    if (!optionsEnd && isHelpOrVersion(argv[i])) {
      start.kind = StartArguments::batch;
      return start;
    }
    // A lone "-" is not an option and goes on to the file name test.
    if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
      if (arg[1] != '-') return unknownOption(arg);
      const auto eq = arg.find('=');
      const ToolkitOption* option =
          toolkitOption(arg.substr(2, eq == std::string::npos ? eq : eq - 2));
      if (!option) return unknownOption(arg);
      // ++i runs only when there is no '=', and steps over the value, so that in "--log-file
      // x.dat" the name is not taken for the data file.
      if (option->takesValue && eq == std::string::npos && ++i >= argc)
        return usage(std::string("option '--") + option->name + "' needs a value");
      if (!option->takesValue && eq != std::string::npos)
        return usage(std::string("option '--") + option->name + "' takes no value");
      continue;
    }
    if (!isDataFileName(arg)) return notADataFile(arg);
    if (!start.dataFile.empty())
      return usage("one data file at a time: '" + arg + "' is one too many");
    start.dataFile = absolute(arg);
    if (start.dataFile.empty()) return usage(arg + ": the current directory cannot be read");
  }
  return start;
}

}  // namespace tessaly
