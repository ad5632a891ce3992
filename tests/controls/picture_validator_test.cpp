/*
 * Runs TPictureValidator over a table of pictures and texts, once as typing would and once as
 * closing the dialog would. isValidInput may rewrite the text it is given, by upper-casing or
 * filling it, while isValid judges a finished text. The remaining tests cover the empty text,
 * suppressed filling, the error message and a picture with a syntax error.
 */
#include "controls_core/picture_validator.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// One text under one picture. For example, "145" under the frequency picture is accepted while
// typing and filled to "145.", but is not yet complete.
struct Case {
  const char* picture;
  bool autoFill;
  const char* input;
  bool validInput;     // acceptable while typing
  const char* shaped;  // the text after the check while typing (upper-cased, filled)
  bool complete;       // acceptable when the dialog closes
};

const Case kCases[] = {
    {"###", false, "1", true, "1", false},
    {"###", false, "12", true, "12", false},
    {"###", false, "123", true, "123", true},
    {"###", false, "1234", false, "1234", false},
    {"###", false, "1a", false, "1a", false},
    {"*!", false, "1a*", true, "1A*", true},
    {"*!", false, "abcd# 9", true, "ABCD# 9", true},
    {"*!", false, "x", true, "X", true},
    {kFrequencyPicture, true, "1", true, "1", false},
    {kFrequencyPicture, true, "14", true, "14", false},
    {kFrequencyPicture, true, "145", true, "145.", false},
    {kFrequencyPicture, false, "145", true, "145", false},
    {kFrequencyPicture, true, "145.", true, "145.", false},
    {kFrequencyPicture, true, "145.1", true, "145.1", false},
    {kFrequencyPicture, true, "145.12500", true, "145.12500", true},
    {kFrequencyPicture, true, "000.00000", true, "000.00000", true},
    {kFrequencyPicture, true, "1451", false, "1451", false},
    {kFrequencyPicture, true, "145..", false, "145..", false},
    {kFrequencyPicture, true, "145.125001", false, "145.125001", false},
    {kFrequencyPicture, true, "45.12500", false, "45.12500", false},
    {kFrequencyPicture, true, "14a", false, "14a", false},
    // A blank typed where the point belongs stands for it.
    {kFrequencyPicture, true, "145 1", true, "145.1", false},
};

TEST(PictureValidator, ChecksTextsWhileTypingAndOnClosing) {
  for (const Case& c : kCases) {
    const TPictureValidator v{c.picture, c.autoFill};
    // A copy, because isValidInput changes its argument.
    std::string typed = c.input;
    EXPECT_EQ(v.isValidInput(typed, false), c.validInput) << c.picture << " / " << c.input;
    // For a refused text the shaped column is not compared.
    if (c.validInput) {
      EXPECT_EQ(typed, c.shaped) << c.picture << " / " << c.input;
    }
    // Judges the original input, not the filled text.
    EXPECT_EQ(v.isValid(c.input), c.complete) << c.picture << " / " << c.input;
  }
}

TEST(PictureValidator, EmptyTextIsNeverCompleteButMayBeTyped) {
  const TPictureValidator v{"###", false};
  std::string empty;
  EXPECT_TRUE(v.isValidInput(empty, false));
  EXPECT_FALSE(v.isValid(""));
}

// The second argument turns filling off for one call even though the validator was built with it
// on; otherwise "145" would become "145.".
TEST(PictureValidator, SuppressedFillLeavesTheTextAlone) {
  const TPictureValidator v{kFrequencyPicture, true};
  std::string s = "145";
  EXPECT_TRUE(v.isValidInput(s, true));
  EXPECT_EQ(s, "145");
}

TEST(PictureValidator, ErrorTextNamesThePicture) {
  EXPECT_EQ(TPictureValidator("###", false).errorText(), "Error in picture format.\n ###");
}

// The brace is never closed. Typing stays possible, but no text can count as finished.
TEST(PictureValidator, BrokenPictureRefusesCompletionButNotTyping) {
  const TPictureValidator v{"{##", false};
  std::string s = "12";
  EXPECT_FALSE(v.syntaxOk());
  EXPECT_TRUE(v.isValidInput(s, false));
  EXPECT_FALSE(v.isValid("12"));
}

}  // namespace
}  // namespace tessaly
