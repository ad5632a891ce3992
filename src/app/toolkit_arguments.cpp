#include "app/toolkit_arguments.h"

#include <final/final.h>

#include <cstdio>

#include "platform/terminal_questions.h"

namespace tessaly {

ToolkitArguments::ToolkitArguments(int argc, char* argv[]) {
  for (int i = 0; i < argc; ++i) strings_.emplace_back(argv[i]);
  if (strings_.empty()) strings_.emplace_back("zq481");
  strings_.emplace_back("--no-terminal-data-request");
  for (std::string& s : strings_) pointers_.push_back(s.data());
  count_ = int(pointers_.size());
  pointers_.push_back(nullptr);
}

}  // namespace tessaly

namespace {

// Asked once, when the toolkit wants its first answer: by then it has read TERM and the
// environment, and the terminal is in its capture mode (no echo, no line editing).
const tessaly::TerminalAnswers& answers() {
  static const tessaly::TerminalAnswers a = [] {
    using finalcut::FTermType;
    const auto& data = finalcut::FTermData::getInstance();
    tessaly::TerminalQuestions q;
    // The same questions the toolkit would go on to ask, skipped where it skips them.
    q.secondaryAttributes = !data.isTermType(FTermType::linux_con | FTermType::cygwin);
    q.palette = !finalcut::FTermDetection::getInstance().canDisplay256Colors() &&
                !data.isTermType(FTermType::cygwin | FTermType::tera_term | FTermType::linux_con |
                                 FTermType::netbsd_con);
    std::fflush(stdout);
    const int out = finalcut::FTermios::getStdOut();
    return tessaly::askTerminal(finalcut::FTermios::getStdIn(), out, q, tessaly::answerWaitMs(out));
  }();
  return a;
}

}  // namespace

// The toolkit's own versions ask one question at a time and wait 150 or 600 ms for each answer,
// close to a second on a terminal that answers none. The library calls them through its dynamic
// symbol table, so these definitions in the program take their place (libfinal 0.8.0); they
// hand over the answers of the one round above, and the toolkit decides on them as before.
finalcut::FString finalcut::FTermDetection::getAnswerbackMsg() const {
  return FString{answers().answerback};
}

finalcut::FString finalcut::FTermDetection::getSecDA() const {
  return FString{answers().secondaryAttributes};
}

finalcut::FString finalcut::FTermDetection::getXTermColorName(FColor color) const {
  const auto& colors = answers().colors;
  const auto found = colors.find(int(color));
  return FString{found == colors.end() ? std::string{} : found->second};
}
