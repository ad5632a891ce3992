#include "messages/shown_text.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

// Control bytes from outside never reach the terminal; letters of any script do.
TEST(ShownText, ControlBytesAreEscapedAndLettersStay) {
  const struct {
    std::string from;
    const char* keep;
    std::string shown;
  } cases[] = {
      {"FTDI FT232R USB UART", "", "FTDI FT232R USB UART"},
      {"\x1b]0;owned\x07", "", "\\x1b]0;owned\\x07"},
      {"\x1b[2J\x7f", "", "\\x1b[2J\\x7f"},
      {std::string("a\0b", 3), "", "a\\x00b"},
      {"Müller Überträger 串口", "", "Müller Überträger 串口"},
      {"\xc2\x9b"
       "31m",
       "", "\\xc2\\x9b31m"},  // CSI as a UTF-8 C1 control
      {"A\x9b"
       "1",
       "", "A\\x9b1"},                            // a lone C1 byte
      {"\xc3(\xe2\x82", "", "\\xc3(\\xe2\\x82"},  // cut or broken UTF-8
      {"\xc0\xaf", "", "\\xc0\\xaf"},             // an overlong '/'
      {"line\nnext\ttab", "", "line\\x0anext\\x09tab"},
      {"line\nnext\ttab", "\n", "line\nnext\\x09tab"},
      {"\003centred\x1b", "\n\003", "\003centred\\x1b"},
  };
  for (const auto& c : cases) EXPECT_EQ(shownText(c.from, c.keep), c.shown) << c.shown;
}

}  // namespace
}  // namespace tessaly
