/*
 * Matches typed text against a picture mask by recursive descent with backtracking. process()
 * tries the comma-separated alternatives of a stretch of picture, scan() matches one of them piece
 * by piece, and group() and iteration() call process() again for the nested parts. All of them
 * share the two cursors index_ and j_, and each is given the picture position where its stretch
 * ends. run() starts the match and reduces the internal results to those the callers see.
 */
#include "controls_core/picture_validator.h"

#include <cctype>
#include <cstring>
#include <utility>

#include "messages/messages.h"

namespace tessaly {
namespace {

// Ambiguous means that the text is enough as it stands but could go on.
bool isComplete(PicResult r) { return r == PicResult::complete || r == PicResult::ambiguous; }
// incompNoFill marks an unfinished text whose last matched piece was optional, or could have ended
// earlier; run() appends no literals to it.
bool isIncomplete(PicResult r) {
  return r == PicResult::incomplete || r == PicResult::incompNoFill;
}
char upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// One matching run: index walks the picture, j the input.
class Matcher {
 public:
  // Both strings are held by reference and must outlive the matcher; input is rewritten during the
  // run.
  Matcher(const std::string& pic, std::string& input) : pic_(pic), input_(input) {}

  PicResult run(bool fill) {
    const int picLen = int(pic_.size());
    PicResult r = process(picLen);
    // Input left over makes even a full match an error: "1234" against "###" stops at j_ = 3.
    if (r != PicResult::error && r != PicResult::syntax && j_ < int(input_.size()))
      r = PicResult::error;
    if (r == PicResult::incomplete && fill) {
      bool again = false;
      // process() leaves index_ where the input ran out, so literals are appended from there up to
      // the next mask character. With kFrequencyPicture "145" becomes "145.", as the "{" stops the
      // loop.
      while (index_ < picLen && !std::strchr("#?&!@*{}[],", pc(index_))) {
        if (pc(index_) == ';') ++index_;
        if (index_ >= picLen) break;
        input_ += pc(index_);
        ++index_;
        again = true;
      }
      // The text has grown, so the result must be worked out again from the start.
      j_ = 0;
      index_ = 0;
      if (again) r = process(picLen);
    }
    if (r == PicResult::ambiguous) return PicResult::complete;
    if (r == PicResult::incompNoFill) return PicResult::incomplete;
    return r;
  }

 private:
  char pc(int i) const { return i >= 0 && i < int(pic_.size()) ? pic_[std::size_t(i)] : '\0'; }

  void consume(char c) {
    input_[std::size_t(j_)] = c;
    ++index_;
    ++j_;
  }

  // Moves i past one whole piece: a single character, an escaped pair, a bracketed group with all
  // it holds, or a repetition with its operand. It does not start a new step at or beyond termCh.
  void toGroupEnd(int& i, int termCh) const {
    int brk = 0, brc = 0;
    do {
      if (i >= termCh) return;
      switch (pc(i)) {
        case '[':
          ++brk;
          break;
        case ']':
          --brk;
          break;
        case '{':
          ++brc;
          break;
        case '}':
          --brc;
          break;
        case ';':
          ++i;
          break;
        case '*':
          ++i;
          while (isDigit(pc(i))) ++i;
          toGroupEnd(i, termCh);
          // The recursive call has already passed the operand, so continue goes to the loop
          // condition and skips the ++i below. For "*3#-" from 0, i ends at 3, on the "-".
          continue;
        default:
          break;
      }
      ++i;
    } while (brk != 0 || brc != 0);
  }

  // Steps over whole pieces, so a comma inside a nested group is not taken for one of this level.
  // Returns false when no further alternative is left before termCh.
  bool skipToComma(int termCh) {
    do {
      toGroupEnd(index_, termCh);
    } while (index_ < termCh && pc(index_) != ',');
    if (pc(index_) == ',' && index_ < termCh) ++index_;
    return index_ < termCh;
  }

  int calcTerm(int termCh) const {
    int k = index_;
    toGroupEnd(k, termCh);
    return k;
  }

  PicResult iteration(int inTerm) {
    int count = 0;
    PicResult r = PicResult::error;
    ++index_;  // the '*'
    while (isDigit(pc(index_))) count = count * 10 + (pc(index_++) - '0');
    // Each round starts again at k, the operand's first character; termCh is its end.
    const int k = index_;
    const int termCh = calcTerm(inTerm);
    if (count != 0) {
      for (int l = 0; l < count; ++l) {
        index_ = k;
        r = process(termCh);
        if (!isComplete(r)) {
          // Every repetition is required.
          if (r == PicResult::empty) r = PicResult::incomplete;
          return r;
        }
      }
    } else {
      do {
        const int before = j_;
        index_ = k;
        r = process(termCh);
        // A repetition that takes nothing would repeat for ever.
        if (r == PicResult::complete && j_ == before) break;
      } while (r == PicResult::complete);
      // A failed round ends an open repetition without failing it, and zero rounds are enough.
      // process() has put j_ back, so "*#-" with "12-" takes two digits and leaves the "-" to the
      // next piece.
      if (r == PicResult::empty || r == PicResult::error) {
        ++index_;
        r = PicResult::ambiguous;
      }
    }
    index_ = termCh;
    return r;
  }

  PicResult group(int inTerm) {
    const int groupTerm = calcTerm(inTerm);
    ++index_;
    const PicResult r = process(groupTerm - 1);
    // An incomplete group keeps index_ inside it, where run() goes on filling: "a" against "{abc}"
    // becomes "abc".
    if (!isIncomplete(r)) index_ = groupTerm;
    return r;
  }

  // Called when the input has run out, to see whether the rest of the picture is needed. With
  // "##[-#]" and "12" the walk passes the group, reaches termCh and gives ambiguous; with "##-#"
  // it stops at the "-" and the text stays incomplete.
  PicResult checkComplete(PicResult r, int termCh) const {
    int i = index_;
    if (isIncomplete(r)) {
      // Optional pieces may be left out at the end.
      for (bool more = true; more;) {
        switch (pc(i)) {
          case '[':
            toGroupEnd(i, termCh);
            break;
          case '*':
            // A repetition with a count is required; one without may occur zero times.
            if (!isDigit(pc(i + 1))) {
              ++i;
              toGroupEnd(i, termCh);
            } else {
              more = false;
            }
            break;
          default:
            more = false;
            break;
        }
        if (i >= termCh) more = false;
      }
      if (i == termCh) r = PicResult::ambiguous;
    }
    return r;
  }

  PicResult scan(int termCh) {
    PicResult r = PicResult::empty;
    while (index_ < termCh && pc(index_) != ',') {
      if (j_ >= int(input_.size())) return checkComplete(r, termCh);
      char ch = input_[std::size_t(j_)];
      switch (pc(index_)) {
        case '#':
          if (!isDigit(ch)) return PicResult::error;
          consume(ch);
          break;
        case '?':
          if (!isLetter(ch)) return PicResult::error;
          consume(ch);
          break;
        case '&':
          if (!isLetter(ch)) return PicResult::error;
          consume(upper(ch));
          break;
        case '!':
          consume(upper(ch));
          break;
        case '@':
          consume(ch);
          break;
        case '*':
          r = iteration(termCh);
          if (!isComplete(r)) return r;
          if (r == PicResult::error) r = PicResult::ambiguous;
          break;
        case '{':
          r = group(termCh);
          if (!isComplete(r)) return r;
          break;
        case '[':
          r = group(termCh);
          if (isIncomplete(r)) return r;
          // An optional group that does not match is passed over; process() has restored j_, so
          // the next piece sees the same character.
          if (r == PicResult::error) r = PicResult::ambiguous;
          break;
        default:
          if (pc(index_) == ';') ++index_;
          // Letters match a literal in either case and take on the picture's spelling.
          if (upper(pc(index_)) != upper(ch)) {
            if (ch != ' ') return PicResult::error;
          }
          consume(pc(index_));
          break;
      }
      // r now describes the match if the input ended here; an ambiguous piece turns into
      // incompNoFill, which becomes ambiguous again at the end of the stretch.
      r = (r == PicResult::ambiguous) ? PicResult::incompNoFill : PicResult::incomplete;
    }
    return r == PicResult::incompNoFill ? PicResult::ambiguous : PicResult::complete;
  }

  PicResult process(int termCh) {
    bool incomp = false;
    int incompI = 0, incompJ = 0;
    int oldI = index_, oldJ = j_;
    PicResult r;
    do {
      r = scan(termCh);
      // A complete match counts only when it got farther than an earlier incomplete one.
      if (isComplete(r) && incomp && j_ < incompJ) {
        r = PicResult::incomplete;
        j_ = incompJ;
      }
      if (r == PicResult::error || r == PicResult::incomplete) {
        if (!incomp && r == PicResult::incomplete) {
          incomp = true;
          incompI = index_;
          incompJ = j_;
        }
        // Both cursors go back: j_ so that the next alternative reads the same input, index_ so
        // that skipToComma() starts at the beginning of the failed one.
        index_ = oldI;
        j_ = oldJ;
        if (!skipToComma(termCh)) {
          // No alternative matched, so the first incomplete one is reported with its cursors,
          // which run() needs for filling.
          if (incomp) {
            index_ = incompI;
            j_ = incompJ;
            return PicResult::incomplete;
          }
          return r;
        }
        oldI = index_;
      }
    } while (r == PicResult::error || r == PicResult::incomplete);
    // For "1" against "##,#" the first alternative is incomplete and the second complete:
    // ambiguous, since another digit may still follow.
    return (r == PicResult::complete && incomp) ? PicResult::ambiguous : r;
  }

  const std::string& pic_;
  std::string& input_;
  int index_ = 0;
  int j_ = 0;
};

}  // namespace

TPictureValidator::TPictureValidator(std::string picture, bool autoFill)
    : picture_(std::move(picture)), autoFill_(autoFill) {}

bool TPictureValidator::syntaxOk() const {
  const std::string& p = picture_;
  const std::size_t n = p.size();
  if (n == 0 || p[n - 1] == ';') return false;
  // A final "*" has nothing to repeat, unless it is the escaped literal ";*".
  if (p[n - 1] == '*' && (n < 2 || p[n - 2] != ';')) return false;
  int brk = 0, brc = 0;
  for (std::size_t i = 0; i < n; ++i) {
    switch (p[i]) {
      case '[':
        ++brk;
        break;
      case ']':
        --brk;
        break;
      case '{':
        ++brc;
        break;
      case '}':
        --brc;
        break;
      case ';':
        // Skips the escaped character, so ";[" does not count as an open bracket.
        ++i;
        break;
      default:
        break;
    }
  }
  return brk == 0 && brc == 0;
}

PicResult TPictureValidator::match(std::string& input, bool fill) const {
  if (!syntaxOk()) return PicResult::syntax;
  if (input.empty()) return PicResult::empty;
  return Matcher{picture_, input}.run(fill);
}

bool TPictureValidator::isValidInput(std::string& input, bool suppressFill) const {
  // Only an error refuses the text; unfinished and empty texts must pass, or nobody could type the
  // first characters.
  return match(input, autoFill_ && !suppressFill) != PicResult::error;
}

bool TPictureValidator::isValid(const std::string& input) const {
  // Matching rewrites its input, so a copy keeps the caller's text as it is. An empty text gives
  // PicResult::empty and is not valid here.
  std::string copy = input;
  return match(copy, false) == PicResult::complete;
}

std::string TPictureValidator::errorText() const { return msg::kPictureFormatError + picture_; }

}  // namespace tessaly
