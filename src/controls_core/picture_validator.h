#pragma once
// Picture masks for typed fields, with the classic mask language:
//   #  digit            ?  letter           &  letter, upper-cased
//   !  any character, upper-cased            @  any character
//   *  repetition (*3# = three digits, * alone = any number)
//   {} group            [] optional group   ,  alternatives     ;  next character is literal
// Anything else is a literal; a blank typed where a literal is expected becomes that literal.
// Pure code: the input line shows the error box.
#include <string>

namespace tessaly {

// The mask of the frequency fields: three digits, the point, five digits.
constexpr const char kFrequencyPicture[] = "{###,000}.{#####,00000}";

enum class PicResult { complete, incomplete, empty, error, syntax, ambiguous, incompNoFill };

class TPictureValidator {
 public:
  TPictureValidator(std::string picture, bool autoFill);

  const std::string& picture() const { return picture_; }
  bool autoFill() const { return autoFill_; }

  // Matches input against the picture. Characters are rewritten in place (upper-casing, blanks
  // that stand for literals); with fill, literals that must come next are appended when the text
  // is a valid beginning.
  PicResult match(std::string& input, bool fill) const;

  // While typing: the text is a valid beginning (rewritten in place; filled when the validator
  // fills and suppressFill is false).
  bool isValidInput(std::string& input, bool suppressFill) const;
  // On leaving the dialog: the text fills the picture completely.
  bool isValid(const std::string& input) const;

  // The error box text.
  std::string errorText() const;

  bool syntaxOk() const;

 private:
  std::string picture_;
  bool autoFill_;
};

}  // namespace tessaly
