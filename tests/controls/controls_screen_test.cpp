// The controls as a user meets them: a host dialog with one of each, driven on a terminal.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "screen/screen_session.h"

namespace {
using namespace screen;

// Dialog column x is screen column x + 1 (see the host's layout).
constexpr int kField = 21;  // the left column of the controls
// Unqualified, this is a screen column; the key of the same name is written key::kRight.
constexpr int kRight = 57;  // the right column (Step, Tone Code)

// One run of the host program on its own terminal. A test passes the starting values as name=value
// arguments, sends keys, compares what the screen shows, and at the end closes the dialog to read
// the stored values from the log.
class Host {
 public:
  // The first argument is the log path, which finish() reads back; the test's own settings follow.
  // A constructor cannot use ASSERT_TRUE, so the outcome of the wait is kept for ready(), which a
  // test asserts before it sends keys.
  explicit Host(std::vector<std::string> args) : home_{CONTROL_HOST, "host"} {
    ScreenSession::Options o;
    o.args.push_back(home_.path("log"));
    for (auto& a : args) o.args.push_back(a);
    s_ = std::make_unique<ScreenSession>(home_.program(), o);
    ready_ = s_->waitFor("Channel 07");
  }
  bool ready() const { return ready_; }
  ScreenSession& s() { return *s_; }

  // Labels start at screen column 3 or 47, so the same words elsewhere in a row do not count. Rows
  // are numbered from 1, which leaves 0 to mean that the label was not found.
  int rowOf(const std::string& label) const {
    for (int r = 1; r <= 25; ++r)
      if (s_->find(r, label) == 3 || s_->find(r, label) == 47) return r;
    return 0;
  }
  // Sends keys and lets the screen settle.
  void key(const std::string& keys) {
    s_->send(keys);
    s_->settle(30, 500);
  }
  std::string field(const std::string& label, int width, int col = kField) const {
    return cells(s_->row(rowOf(label)), col, width);
  }
  // What field or commands() reads, once it reads want or a second has passed.
  std::string seen(const std::string& label, int width, const std::string& want, int col = kField) {
    return poll([&] { return field(label, width, col); }, want);
  }
  std::string seenCommands(const std::string& want) {
    return poll([&] { return commands(); }, want);
  }
  // Gives the column where text starts, or 0 if it has not appeared in the row by the last try.
  int seenAt(int row, const std::string& text) {
    for (int i = 0; i < 50 && s_->find(row, text) == 0; ++i) s_->settle(10, 20);
    return s_->find(row, text);
  }
  template <class F>
  std::string poll(F read, const std::string& want) {
    // The last reading is returned even when it never matched, so the caller's EXPECT_EQ prints
    // what was really on the screen.
    std::string got = read();
    for (int i = 0; i < 50 && got != want; ++i, got = read()) s_->settle(10, 20);
    return got;
  }
  // Column 12 is the cell right after "Commands:" (3 + 9). The blank before the first entry stays,
  // so expected texts begin with one, as in " 182:0". "?" means there is no such line, which
  // differs from a line with no commands yet.
  std::string commands() const {
    for (int r = 1; r <= 25; ++r)
      if (s_->find(r, "Commands:") == 3) {
        const std::string line = cells(s_->row(r), 12, 66);
        // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
        // is empty.
        return line.substr(0, line.find_last_not_of(' ') + 1);
      }
    return "?";
  }

  // The text of width cells from column col of a UTF-8 row.
  static std::string cells(const std::string& row, int col, int width) {
    std::string out;
    int c = 0;
    for (unsigned char b : row) {
      // UTF-8 continuation bytes have the form 10xxxxxx and do not start a new cell. The three
      // bytes of a bullet thus advance the column once and are copied or skipped together.
      if ((b & 0xC0) != 0x80) ++c;
      if (c >= col && c < col + width) out += char(b);
    }
    return out;
  }

  // Closes the dialog with OK (its hot key) and reads what the host logged.
  std::map<std::string, std::string> closeWithOk() {
    s_->send(key::alt('o'));
    return finish();
  }
  // Call this once the dialog has been told to close. If the host does not exit with 0 within
  // three seconds the map is empty, so looking up a name gives "" and comparisons with stored
  // values fail.
  std::map<std::string, std::string> finish() {
    std::map<std::string, std::string> out;
    if (s_->waitExit(3000) != 0) return out;
    std::istringstream in{home_.read("log")};
    for (std::string line; std::getline(in, line);) {
      // The log mixes three line forms: "name=value" is split at its first equals sign, "result
      // 10" is stored under result, and the "cmd" lines are joined with commas in the order
      // logged.
      const auto eq = line.find('=');
      if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
      if (line.rfind("result ", 0) == 0) out["result"] = line.substr(7);
      if (line.rfind("cmd ", 0) == 0)
        out["cmds"] += (out["cmds"].empty() ? "" : ",") + line.substr(4);
    }
    return out;
  }

 private:
  // Declared before s_ so that it is destroyed after it: the session runs a program from this
  // home.
  ProgramHome home_;
  std::unique_ptr<ScreenSession> s_;
  bool ready_ = false;
};

// True when the text at the cell is drawn as a selection (another background than the field).
bool selectedAt(Host& h, const std::string& label, int col, int plainCol) {
  const int r = h.rowOf(label);
  // The new colours may arrive after the keys were handled, so this waits for the two cells to
  // differ before judging. plainCol must lie beyond the selected text, or both cells have the same
  // background and the answer is false.
  for (int i = 0; i < 50 && h.s().bg(r, col) == h.s().bg(r, plainCol); ++i) h.s().settle(10, 20);
  return h.s().bg(r, col) != h.s().bg(r, plainCol);
}

TEST(ControlsScreen, KeyLinesFilterUpperCaseAndCheckTheirPicture) {
  Host h{{}};
  ASSERT_TRUE(h.ready());
  // "o" is neither a digit nor allowed to reach the OK button's hot key.
  h.key("o5x");
  EXPECT_EQ(h.seen("Digits", 4, " 5  "), " 5  ");
  EXPECT_TRUE(h.s().waitFor("Controls"));
  h.key(key::kTab);
  h.key("1a*");
  EXPECT_EQ(h.seen("DTMF", 5, " 1A* "), " 1A* ");

  // A lone "5" does not fill the picture ###, so OK is refused and the box quotes the picture.
  h.key(key::alt('o'));
  ASSERT_TRUE(h.s().waitFor("Error in picture format."));
  EXPECT_TRUE(h.s().waitFor("###"));
  h.key(key::kEnter);
  ASSERT_TRUE(h.s().waitGone("Error in picture format."));
  // Back in the refused line, whose text is selected: typing replaces it.
  h.key("123");
  auto rec = h.closeWithOk();
  // 10 is the result the host logs when the dialog is closed through OK.
  EXPECT_EQ(rec["result"], "10");
  EXPECT_EQ(rec["digits"], "123");
  EXPECT_EQ(rec["dtmf"], "1A*");
}

TEST(ControlsScreen, NumberLineOverwritesFromTheStartAndRefusesOutOfRange) {
  Host h{{"number=42"}};
  ASSERT_TRUE(h.ready());
  // Two tabs lead from Digits over DTMF to Number.
  h.key(key::kTab);
  h.key(key::kTab);
  // The focus arrives with the cursor at the start, nothing selected, in overwrite mode.
  h.key("7");
  // The 7 replaces the 4 of 42 and leaves the 2, giving 72, which is above the limit of 50.
  EXPECT_EQ(h.seen("Number", 4, " 72 "), " 72 ");
  h.key(key::alt('o'));
  ASSERT_TRUE(h.s().waitFor("Number must be from 0 to 50."));
  h.key(key::kEnter);
  ASSERT_TRUE(h.s().waitGone("Number must be from"));
  EXPECT_TRUE(selectedAt(h, "Number", kField + 1, kField + 4));
  // With the whole text selected, 3 replaces both digits; in plain overwriting it would have left
  // 32.
  h.key("3");
  EXPECT_EQ(h.seen("Number", 4, " 3  "), " 3  ");
  auto rec = h.closeWithOk();
  EXPECT_EQ(rec["number"], "3");
}

TEST(ControlsScreen, LoadedTextIsOverwrittenFromTheStartAndKeptAsTyped) {
  Host h{{"number=42", "focus=number"}};
  ASSERT_TRUE(h.ready());
  h.key("0");
  EXPECT_EQ(h.seen("Number", 4, " 02 "), " 02 ");
  // The leading zero survives: the line stores its text, not a number formatted anew.
  EXPECT_EQ(h.closeWithOk()["number"], "02");
}

TEST(ControlsScreen, FrequencyLineStepsChecksTheGridAndFollowsTheStep) {
  Host h{{"frequency=145.00000", "step=3", "focus=frequency"}};
  ASSERT_TRUE(h.ready());
  EXPECT_EQ(h.seen("Frequency", 16, " 145.00000  MHz "), " 145.00000  MHz ");
  // Step 3 is 12.5 kHz, so one press adds 0.01250 MHz.
  h.key("+");
  EXPECT_EQ(h.seen("Frequency", 11, " 145.01250 "), " 145.01250 ");
  h.key("-");
  EXPECT_EQ(h.seen("Frequency", 11, " 145.00000 "), " 145.00000 ");
  // Typed over from the start; the point is typed over too.
  h.key("145.005");
  // Seven typed characters cover the first seven of 145.00000, and the last two zeros remain. The
  // result is 5 kHz above 145 MHz, which is not a multiple of 12.5 kHz, so OK refuses it.
  EXPECT_EQ(h.seen("Frequency", 11, " 145.00500 "), " 145.00500 ");

  h.key(key::alt('o'));
  ASSERT_TRUE(h.s().waitFor("The frequency you set up is wrong."));
  EXPECT_TRUE(h.s().waitFor("corresponding to frequency of"));
  h.key(key::kEnter);
  ASSERT_TRUE(h.s().waitGone("The frequency you set up"));
  EXPECT_TRUE(selectedAt(h, "Frequency", kField + 1, kField + 11));

  // 12.5 kHz wraps round to 5 kHz, on whose grid the value lies.
  h.key(key::kTab);
  h.key(key::kRight);
  EXPECT_EQ(h.seen("Step", 9, " 5.00kHz ", kRight), " 5.00kHz ");
  EXPECT_EQ(h.seen("Frequency", 11, " 145.00500 "), " 145.00500 ");
  // The command line holds just the step's new index; stepping and typing in the frequency line
  // posted nothing.
  EXPECT_EQ(h.seenCommands(" 182:0"), " 182:0");
  auto rec = h.closeWithOk();
  EXPECT_EQ(rec["frequency"], "145.00500");
  EXPECT_EQ(rec["step"], "0");
}

TEST(ControlsScreen, FrequencyIsSnappedToItsStepOnLoadAndEmptyIsStoredAsZero) {
  Host h{{"frequency=145.01250", "step=2", "focus=frequency"}};
  ASSERT_TRUE(h.ready());
  // Step 2 is 10 kHz, so the loaded 145.01250 drops to the grid point below it.
  EXPECT_EQ(h.seen("Frequency", 11, " 145.01000 "), " 145.01000 ");
  h.key("\x19");  // Ctrl+Y empties the line
  EXPECT_EQ(h.seen("Frequency", 11, "           "), "           ");
  // Stepping an empty line does not bring a frequency into it, so OK still stores zeros.
  h.key("+");
  auto rec = h.closeWithOk();
  EXPECT_EQ(rec["frequency"], "000.00000");
}

TEST(ControlsScreen, ShortFrequencyGetsItsPointTypedAndIsCompletedOnClosing) {
  Host h{{"focus=frequency"}};
  ASSERT_TRUE(h.ready());
  h.key("\x19");
  h.key("1451");
  // Four digits were typed; the line put the point in after the third. Closing pads the rest with
  // zeros.
  EXPECT_EQ(h.seen("Frequency", 11, " 145.1     "), " 145.1     ");
  EXPECT_EQ(h.closeWithOk()["frequency"], "145.10000");
}

TEST(ControlsScreen, SelectorsWrapAndPostTheirIndex) {
  Host h{{"focus=rfif"}};
  ASSERT_TRUE(h.ready());
  // RF IF starts at Upper, index 1, and has two values, so a step either way flips it and every
  // list end is crossed by wrapping. "\x04" and "\x13" are Ctrl+D and Ctrl+S.
  const std::pair<const char*, const char*> steps[] = {
      {key::kRight, "Lower"}, {key::kRight, "Upper"}, {key::kLeft, "Lower"},
      {key::kLeft, "Upper"},  {" ", "Lower"},         {"+", "Upper"},
      {"-", "Lower"},         {"\x04", "Upper"},      {"\x13", "Lower"}};
  for (const auto& [k, shown] : steps) {
    h.key(k);
    EXPECT_EQ(h.seen("RF IF", 7, std::string(" ") + shown + " "), std::string(" ") + shown + " ")
        << "after " << k;
  }
  // Nine keys give nine posts, including those that wrapped round.
  EXPECT_EQ(h.seenCommands(" 195:0 195:1 195:0 195:1 195:0 195:1 195:0 195:1 195:0"),
            " 195:0 195:1 195:0 195:1 195:0 195:1 195:0 195:1 195:0");
}

TEST(ControlsScreen, ToneTypeSwitchesTheCodeListWithoutPostingForTheCode) {
  Host h{{"tonetype=2", "tonecode=30", "focus=tonetype"}};
  ASSERT_TRUE(h.ready());
  EXPECT_EQ(h.seen("Tone Code", 9, " 171.3Hz ", kRight), " 171.3Hz ");
  h.key("-");
  EXPECT_EQ(h.seen("Tone Type", 5, " DCS "), " DCS ");
  // Index 30 belonged to the old list. Changing the type swaps in the DCS codes and puts the code
  // back to index 0, shown as 023; that reset is stored but posts no command of its own.
  EXPECT_EQ(h.seen("Tone Code", 5, " 023 ", kRight), " 023 ");
  EXPECT_EQ(h.seenCommands(" 180:1"), " 180:1");
  auto rec = h.closeWithOk();
  EXPECT_EQ(rec["tonetype"], "1");
  EXPECT_EQ(rec["tonecode"], "0");
  EXPECT_EQ(rec["cmds"], "180 1 -");
}

TEST(ControlsScreen, SelectorMarkersAnswerOnlyAFocusedReleasedClick) {
  Host h{{}};
  ASSERT_TRUE(h.ready());
  const int r = h.rowOf("RF IF");
  // The field is 16 cells wide, which puts the markers at columns 33 and 35.
  const int less = kField + 12, more = kField + 14;  // "<" at w - 4, ">" at w - 2
  ASSERT_EQ(Host::cells(h.s().row(r), less - 1, 5), "|<|>|");
  h.key(key::click(more, r));  // only focuses
  EXPECT_EQ(h.seen("RF IF", 7, " Upper "), " Upper ");
  h.key(key::click(more, r));
  EXPECT_EQ(h.seen("RF IF", 7, " Lower "), " Lower ");
  h.key(key::press(more, r) + key::release(kField + 2, r));  // dragged off
  EXPECT_EQ(h.seen("RF IF", 7, " Lower "), " Lower ");
  h.key(key::click(kField + 3, r));  // on the text
  EXPECT_EQ(h.seen("RF IF", 7, " Lower "), " Lower ");
  h.key(key::click(less, r));
  EXPECT_EQ(h.seen("RF IF", 7, " Upper "), " Upper ");
  // Of the five mouse actions, the two clicks on a marker of the focused field are the ones that
  // posted.
  EXPECT_EQ(h.seenCommands(" 195:0 195:1"), " 195:0 195:1");
}

TEST(ControlsScreen, DcsPolarityChangesOnlyWhenConfirmed) {
  Host h{{"dcs=1", "focus=dcs"}};
  ASSERT_TRUE(h.ready());
  // Index 1 is Normal and 0 is Invert here, so the stored value at the end is "0" once the change
  // is confirmed.
  for (const char* answer : {key::kEnter, key::kEsc}) {  // Cancel has the focus; Esc cancels
    h.key(key::kRight);
    ASSERT_TRUE(h.s().waitFor("You are about to change the data"));
    EXPECT_TRUE(h.s().waitFor("Attention"));
    h.key(answer);
    ASSERT_TRUE(h.s().waitGone("You are about to change"));
    EXPECT_EQ(h.seen("DCS Polarity", 8, " Normal "), " Normal ") << h.s().screen();
  }
  h.key(key::kRight);
  ASSERT_TRUE(h.s().waitFor("Do you still want to change?"));
  // Alt+O goes to the box while it is open. Waiting for the box to vanish matters, because
  // closeWithOk() sends the same key to the dialog.
  h.key(key::alt('o'));
  ASSERT_TRUE(h.s().waitGone("Do you still want to change?"));
  EXPECT_EQ(h.seen("DCS Polarity", 8, " Invert "), " Invert ");
  EXPECT_EQ(h.closeWithOk()["dcs"], "0");
}

TEST(ControlsScreen, UpdownNumberDrawsItsUnitAndStaysInRange) {
  Host h{{"delay=250", "focus=delay"}};
  ASSERT_TRUE(h.ready());
  // Width 24: digits at 10 to 12, "msec" at 14 to 17, "|+|-|" at 19 to 23.
  EXPECT_EQ(h.seen("Delay", 24, "          250 msec |+|-|"), "          250 msec |+|-|");
  // One step is 50 msec, by key or by a click on a marker.
  h.key("-");
  EXPECT_EQ(h.seen("Delay", 24, "          200 msec |+|-|"), "          200 msec |+|-|");
  h.key(key::click(kField + 20, h.rowOf("Delay")));  // "+"
  EXPECT_EQ(h.seen("Delay", 24, "          250 msec |+|-|"), "          250 msec |+|-|");
  h.key(key::click(kField + 22, h.rowOf("Delay")));  // "-"
  EXPECT_EQ(h.seen("Delay", 24, "          200 msec |+|-|"), "          200 msec |+|-|");
  EXPECT_EQ(h.closeWithOk()["delay"], "200");
}

TEST(ControlsScreen, UpdownNumberIgnoresOutOfRangeLoadsAndSteps) {
  Host h{{"delay=1050", "focus=delay"}};
  ASSERT_TRUE(h.ready());
  // 1050 is above the range, so the load is ignored and the field stays at 100, its lower limit;
  // the "-" that follows is ignored too.
  EXPECT_EQ(h.seen("Delay", 24, "          100 msec |+|-|"), "          100 msec |+|-|");
  h.key("-");
  EXPECT_EQ(h.seen("Delay", 24, "          100 msec |+|-|"), "          100 msec |+|-|");
  // From 100 it takes 18 steps of 50 to reach 1000, so the nineteenth press already meets the
  // upper limit.
  for (int i = 0; i < 19; ++i) h.key("+");
  EXPECT_EQ(h.seen("Delay", 24, "         1000 msec |+|-|"), "         1000 msec |+|-|");
  h.key("+");
  EXPECT_EQ(h.seen("Delay", 24, "         1000 msec |+|-|"), "         1000 msec |+|-|");
  EXPECT_EQ(h.closeWithOk()["delay"], "1000");
}

TEST(ControlsScreen, ClustersReactOnlyWhileFocusedAndPostWhenPressed) {
  // Focus starts on Number so that neither cluster has it when the hot keys are sent.
  Host h{{"focus=number"}};
  ASSERT_TRUE(h.ready());
  const int range = h.rowOf("Range"), sections = h.rowOf("Sections");
  // A bullet in UTF-8, as drawn in the chosen radio button.
  const std::string on = "(\xe2\x80\xa2)";
  // Hot keys of unfocused clusters do nothing.
  h.key(key::alt('h'));
  h.key(key::alt('s'));
  EXPECT_EQ(h.seenAt(range, on + " All"), kField + 1);
  EXPECT_EQ(h.seenAt(range + 1, "( ) Channel"), kField + 1);
  EXPECT_EQ(h.seenAt(sections, "[ ] Common Data"), kField + 1);
  EXPECT_EQ(h.seenAt(sections + 1, "[ ] System Data"), kField + 1);
  // A click on an unfocused cluster only focuses it.
  h.key(key::click(kField + 6, range + 1));
  EXPECT_EQ(h.seenAt(range + 1, "( ) Channel"), kField + 1);
  EXPECT_EQ(h.seenCommands(""), "");
  h.key(" ");  // presses the item under the cursor
  EXPECT_EQ(h.seenCommands(" 198:0"), " 198:0");
  h.key("h");  // a hot key of the focused cluster
  EXPECT_EQ(h.seenAt(range + 1, on + " Channel"), kField + 1);
  // Shift+Tab goes from Range back to Sections, where the blank presses Common Data and Alt+S, now
  // that the cluster is focused, presses System Data.
  h.key(key::kBackTab);
  h.key(" ");
  h.key(key::alt('s'));
  EXPECT_EQ(h.seenAt(sections, "[X] Common Data"), kField + 1);
  EXPECT_EQ(h.seenAt(sections + 1, "[X] System Data"), kField + 1);
  auto rec = h.closeWithOk();
  // Both boxes are checked, one bit each: 1 + 2 = 3.
  EXPECT_EQ(rec["check"], "3");
  EXPECT_EQ(rec["radio"], "1");
  // The number posted stays 0 even when Channel, index 1, is chosen, so it does not carry the
  // selection; that is read from the radio and check values.
  EXPECT_EQ(rec["cmds"], "198 0 radio,198 0 radio,197 0 check,197 0 check");
}

TEST(ControlsScreen, FormatTextCentresItsCaption) {
  Host h{{}};
  ASSERT_TRUE(h.ready());
  // Range has two items, on its own row and the next, and the caption is on the row below them.
  const int r = h.rowOf("Range") + 2;
  // The caption area starts at column 2 and is 78 cells wide; ten characters leave 68, half of
  // which go in front, so the text starts at column 36.
  EXPECT_EQ(h.seenAt(r, "Channel 07"), 2 + (78 - 10) / 2);
}

}  // namespace
