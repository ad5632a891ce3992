#include "cli/usage_error.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <vector>

#include "cli/start_arguments.h"

namespace tessaly {
namespace {

// How the help shows an option: its short name when it has one ("-o"), else its long name.
std::string shownName(const CLI::Option& option) {
  if (option.get_positional()) return option.get_name();
  if (!option.get_snames().empty()) return "-" + option.get_snames().front();
  return "--" + option.get_lnames().front();
}

std::vector<std::string> optionNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

// The arguments the parser could not place, in the order they were typed; "--" ends the
// options.
std::string leftOver(const CLI::App& command, int argc, char** argv, bool options) {
  const CLI::App* root = &command;
  while (root->get_parent()) root = root->get_parent();
  const std::vector<std::string> left = root->remaining(true);
  bool optionsEnd = false;
  for (int i = 2; i < argc && argv[i]; i++) {
    const std::string arg = argv[i];
    if (!optionsEnd && arg == "--") {
      optionsEnd = true;
      continue;
    }
    const bool isOption = !optionsEnd && arg.size() > 1 && arg[0] == '-';
    if (isOption == options && std::find(left.begin(), left.end(), arg) != left.end()) return arg;
  }
  return "";
}

// A flag given a value ("--verify=yes").
std::string flagWithValue(const CLI::App& command, int argc, char** argv) {
  for (int i = 2; i < argc && argv[i]; i++) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    if (arg.compare(0, 2, "--") != 0 || eq == std::string::npos) continue;
    const CLI::Option* option = command.get_option_no_throw(arg.substr(0, eq));
    if (option && option->get_expected_max() == 0) return arg.substr(0, eq);
  }
  return "";
}

}  // namespace

std::string usageErrorText(const CLI::ParseError& error, const CLI::App& command, int argc,
                           char** argv) {
  const std::string option = leftOver(command, argc, argv, true);
  if (!option.empty()) {
    const std::string name = option.substr(0, option.find('='));
    const std::string hint = nearestWord(name, optionNames(command));
    return "unknown option '" + name + "'" +
           (hint.empty() ? std::string() : "; did you mean '" + hint + "'?");
  }
  const std::string extra = leftOver(command, argc, argv, false);
  if (!extra.empty()) return "'" + extra + "' is one argument too many";

  if (dynamic_cast<const CLI::RequiredError*>(&error)) {
    for (const CLI::Option* o : command.get_options())
      if (o->get_required() && o->count() == 0)
        return "missing " + shownName(*o) + (o->get_positional() ? "" : " " + o->get_type_name());
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    const std::string what = error.what();
    const CLI::Option* o = command.get_option_no_throw(what.substr(0, what.find(':')));
    if (o)
      return "option '" + what.substr(0, what.find(':')) + "' needs a value (" +
             o->get_type_name() + ")";
  }
  if (dynamic_cast<const CLI::ConversionError*>(&error)) {
    const std::string flag = flagWithValue(command, argc, argv);
    if (!flag.empty()) return "option '" + flag + "' takes no value";
  }
  return error.what();
}

}  // namespace tessaly
