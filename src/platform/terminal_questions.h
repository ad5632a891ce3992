#pragma once
// The questions a full-screen program asks its terminal at start-up (answerback, which terminal
// it is, how many colours it has), asked together and followed by a cursor position request
// that every VT100-like terminal answers last. The wait ends with that answer, or after a short
// time on a terminal that answers nothing: one short wait, not one long wait per question.
#include <map>
#include <string>

namespace tessaly {

struct TerminalQuestions {
  bool secondaryAttributes = true;  // CSI > c
  bool palette = true;              // OSC 4 for the entries that tell 16, 88 and 256 colours apart
};

struct TerminalAnswers {
  std::string answerback;             // the reply to ENQ, empty without one
  std::string secondaryAttributes;    // "\x1b[>a;b;cc", empty without a well-formed reply
  std::map<int, std::string> colors;  // palette entry -> its colour ("rgb:...")
  bool complete = false;              // the closing request was answered: nothing else follows
};

// The palette entries asked for, in the order a colour count is decided.
inline constexpr int kPaletteEntries[] = {0, 255, 87, 15};

std::string questionBytes(const TerminalQuestions& questions);

// Everything the terminal sent back so far; unknown and unfinished sequences are skipped.
TerminalAnswers readAnswers(const std::string& bytes);

// Writes the questions to `out` and reads `in` until the closing answer or `waitMs` passed.
// Both must be the terminal in non-canonical mode without echo. Never blocks beyond `waitMs`.
TerminalAnswers askTerminal(int in, int out, const TerminalQuestions& questions, int waitMs);

// How long to wait for the answers on `out`: short, longer on a serial line slow enough that the
// questions and answers themselves take noticeable time to travel.
int answerWaitMs(int out);

}  // namespace tessaly
