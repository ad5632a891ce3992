#pragma once
// The words of a usage error of a batch command, in place of the option parser's own.
#include <string>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace tessaly {

// What is wrong with the arguments of command (the parser that took argv[1..]), after the
// parser refused them with error: the first unknown option (with the nearest option of the
// command when one is close), else an argument too many, else a missing operand or value,
// else the error's own words.
std::string usageErrorText(const CLI::ParseError& error, const CLI::App& command, int argc,
                           char** argv);

}  // namespace tessaly
