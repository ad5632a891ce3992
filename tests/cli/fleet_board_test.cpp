// The several-port board as a terminal shows it.
#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/fleet_board.h"

using namespace tessaly;

namespace {

// The rows a terminal of cols x rows shows after bytes, without trailing blanks.
std::vector<std::string> shown(const std::string& bytes, int cols, int rows) {
  VTerm* vt = vterm_new(rows, cols);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  // The screen layer has to be reset before the first input is written to it.
  vterm_screen_reset(screen, 1);
  vterm_input_write(vt, bytes.data(), bytes.size());
  std::vector<std::string> out;
  for (int r = 0; r < rows; r++) {
    // Room for a four-byte UTF-8 character in each cell; the resize below cuts the text to the
    // bytes really returned.
    std::string text(std::size_t(cols) * 4, '\0');
    const VTermRect rect{r, r + 1, 0, cols};
    text.resize(vterm_screen_get_text(screen, &text[0], text.size(), rect));
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased to
    // "".
    text.erase(text.find_last_not_of(' ') + 1);
    out.push_back(text);
  }
  vterm_free(vt);
  return out;
}

}  // namespace

TEST(FleetBoard, BarsLineUpAndANoteStaysAboveTheLines) {
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&bytes, &size);
  ASSERT_NE(out, nullptr);
  const std::string note =
      "Backup: /home/tech/.local/share/zq481/backups/2026-12-30T031500-read.bin";
  {
    FleetBoard board(out, true, {"COM1 (/dev/ttyUSB0)", "COM2 (/dev/x)"}, 80);
    board.progress(0).begin("Writing in data.", 10);
    board.progress(1).begin("Reading back to verify.", 10);
    for (int i = 0; i < 5; i++) board.progress(0).step();
    board.progress(1).step();
    board.progress(0).note(note);
  }
  // The board's scope has ended, so nothing writes to out any more; closing it brings bytes and
  // size up to date.
  std::fclose(out);
  const std::vector<std::string> rows = shown(std::string(bytes, size), 80, 6);
  std::free(bytes);

  // The note runs on past the terminal's width; the two lines follow it.
  EXPECT_EQ(rows[0] + rows[1], "COM1 (/dev/ttyUSB0): " + note);
  ASSERT_EQ(rows[2].rfind("COM1 (/dev/ttyUSB0)  Writing in data. ", 0), 0u) << rows[2];
  ASSERT_EQ(rows[3].rfind("COM2 (/dev/x)        Reading back to verify. [", 0), 0u) << rows[3];
  // Names pad to 19 columns plus two blanks, and the longer text has 23, which puts both brackets
  // at index 45.
  EXPECT_EQ(rows[2].find('['), rows[3].find('[')) << rows[2] << "\n" << rows[3];
  // Five of ten steps give exactly ten marks: the bracket and the blank bound them.
  EXPECT_NE(rows[2].find("[>>>>>>>>>> "), std::string::npos) << rows[2];
  EXPECT_EQ(rows[4], "");
}
