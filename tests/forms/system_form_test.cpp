// The channel editor on the real program: what the technician sees and what reaches the data
// file. Expected files come from the data writer itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/kve_data.h"
#include "screen/program_driver.h"

using namespace screen;
using tessaly::ChannelData;
using tessaly::TKVEData;

namespace {

const char kInvalid[] = "This channel is invalid.";

// Cells c to c + w - 1 (1-based) of a row, blanks at both ends removed.
std::string cells(const std::string& row, int c, int w) {
  std::string out;
  int col = 1;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if ((static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) continue;
    if (col >= c && col < c + w) {
      std::size_t n = 1;
      while (i + n < row.size() && (static_cast<unsigned char>(row[i + n]) & 0xC0) == 0x80) ++n;
      out += row.substr(i, n);
    }
    ++col;
  }
  const auto a = out.find_first_not_of(' ');
  const auto b = out.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : out.substr(a, b - a + 1);
}

void setFrequency(char (&field)[10], const char* text) { std::snprintf(field, 10, "%s", text); }

// A configuration with a few set-up channels: 2 is the priority channel, 3 has optional
// features (the Scrambler among them), and the form last showed channel 3.
TKVEData sampleData() {
  TKVEData d;
  auto setUp = [&](int n, const char* rx, const char* tx) {
    ChannelData& ch = d.systemData.channel[n];
    setFrequency(ch.rxFrequency, rx);
    setFrequency(ch.txFrequency, tx);
  };
  setUp(2, "146.00000", "146.60000");
  d.systemData.channel[2].priorityChannel = 1;
  setUp(3, "145.01250", "145.61250");
  ChannelData& c3 = d.systemData.channel[3];
  c3.rxChannelStep = c3.txChannelStep = 3;
  c3.rxToneType = 2;
  c3.rxToneCode = 12;
  c3.scanMemory = 1;
  c3.optionalFeature.txInhibitTimer = 60;
  c3.optionalFeature.scrambler = 1;
  c3.optionalFeature.talkAroundType = 1;
  setUp(5, "440.00000", "445.00000");
  d.systemData.currentChannel = 3;
  return d;
}

// The program with the channel editor's screen readers.
class Zq481 : public ProgramDriver {
 public:
  // defaults: the records the program starts with (through its defaults file).
  explicit Zq481(const TKVEData* defaults = nullptr) {
    if (defaults) {
      EXPECT_TRUE(writeDefaults(*defaults));
    }
    EXPECT_TRUE(start(inHome()));
  }

  void openForm() {
    menu('e', "s");
    EXPECT_TRUE(s->waitFor("Channel ")) << s->screen();
  }
  // The form's rows as the dialog numbers them (row 1 is the caption), once the screen shows
  // what is expected or a while has passed. A selector's markers are left out.
  std::string caption(const std::string& want = "") { return screenAt(3, 2, 78, want); }
  std::string left(int y, const std::string& want = "") { return screenAt(y + 2, 26, 17, want); }
  std::string right(int y, const std::string& want = "") { return screenAt(y + 2, 63, 10, want); }
  std::string screenAt(int row, int c, int w, const std::string& want) {
    auto get = [&] {
      std::string t = cells(s->row(row), c, w);
      for (const char* tail : {"|<|>|", "MHz"}) {
        const auto m = t.find(tail);
        if (m != std::string::npos) t = cells(t.substr(0, m), 1, int(m));
      }
      return t;
    };
    for (int i = 0; i < 40 && !want.empty() && get() != want; ++i) s->settle(20, 50);
    return get();
  }
};

// Dialog rows of the fields.
[[maybe_unused]] constexpr int kRx = 2, kTx = 3, kRfIf = 4, kSeparation = 5, kBusy = 9, kAni = 11,
                               kSelective = 13, kScan = 15, kPriority = 16;

}  // namespace

#define EXPECT_CAPTION(want) EXPECT_EQ(p.caption(want), want) << p.screen().screen()
#define EXPECT_LEFT(y, want) EXPECT_EQ(p.left(y, want), want) << p.screen().screen()
#define EXPECT_RIGHT(y, want) EXPECT_EQ(p.right(y, want), want) << p.screen().screen()

TEST(SystemForm, MovesRoundTheChannelsAndThroughTheNumberDialog) {
  TKVEData damaged;
  damaged.systemData.currentChannel = 250;
  Zq481 p{&damaged};
  p.openForm();
  EXPECT_CAPTION("Channel 00");
  p.send(key::kPgUp);
  EXPECT_CAPTION("Channel 99");
  p.send(key::kPgDn);
  EXPECT_CAPTION("Channel 00");
  p.send(key::alt('p'));
  EXPECT_CAPTION("Channel 99");
  p.send(key::alt('n'));
  EXPECT_CAPTION("Channel 00");

  // The Jump dialog's number sits on screen row 9 from column 32.
  auto number = [&](const std::string& want) { return p.screenAt(9, 32, 6, want); };
  p.send(key::alt('j'));
  ASSERT_TRUE(p.screen().waitFor("Make a Jump")) << p.screen().screen();
  EXPECT_EQ(number("0"), "0");
  p.send("1x23");  // two digits at most, no letters
  EXPECT_EQ(number("12"), "12");
  p.send(key::kHome);
  p.send("4");
  p.send(key::kEnter);  // to OK
  p.send(key::kEnter);
  EXPECT_CAPTION("Channel 42");
  // The shown channel itself, and an emptied number, change nothing.
  p.send(key::alt('j'));
  ASSERT_TRUE(p.screen().waitFor("Make a Jump"));
  p.send(key::kEnter, 2);
  EXPECT_TRUE(p.screen().waitGone("Make a Jump"));
  EXPECT_CAPTION("Channel 42");
  p.send(key::alt('j'));
  ASSERT_TRUE(p.screen().waitFor("Make a Jump"));
  // (The emptied line is not read off the screen: its last cell is sometimes redrawn late.)
  p.send(key::kEnd);
  p.send(key::kBackspace, 2);
  p.send(key::kEnter, 2);
  EXPECT_TRUE(p.screen().waitGone("Make a Jump"));
  EXPECT_CAPTION("Channel 42");

  // Copy refuses the shown channel and stays open.
  p.send(key::alt('c'));
  ASSERT_TRUE(p.screen().waitFor("Copy this setting"));
  p.send(key::kEnter, 2);
  EXPECT_TRUE(p.answer("You are copying same data.")) << p.screen().screen();
  EXPECT_TRUE(p.shows("Copy this setting"));
  p.send(key::kEsc);
  EXPECT_TRUE(p.screen().waitGone("Copy this setting"));
  EXPECT_CAPTION("Channel 42");
}

TEST(SystemForm, BlankChannelKeepsItsFieldsBlank) {
  Zq481 p;
  p.openForm();
  EXPECT_FALSE(p.shows("Trunking"));
  // Busy Lockout marked and left: refused, and the focus is back on the box.
  p.send(key::kDown, 6);
  p.send(" ");
  EXPECT_LEFT(kBusy, "[X] (X:Enable)");
  p.send(key::kDown);
  EXPECT_TRUE(p.shows("Caution"));
  EXPECT_TRUE(p.answer(kInvalid)) << p.screen().screen();
  p.send(" ");
  EXPECT_LEFT(kBusy, "[ ] (X:Enable)");
  p.send(key::kDown);
  // RF IF "Lower" is refused; "Upper" and "Wide" pass.
  p.send(key::kUp, 5);
  p.send(key::kRight);
  EXPECT_LEFT(kRfIf, "Lower");
  p.send(key::kDown);
  EXPECT_TRUE(p.answer(kInvalid)) << p.screen().screen();
  p.send(key::kRight);
  EXPECT_LEFT(kRfIf, "Upper");
  p.send(key::kDown);
  p.send(key::kRight, 2);
  EXPECT_LEFT(kSeparation, "Wide");
  p.send(key::kDown);
  p.screen().settle();
  EXPECT_FALSE(p.shows(kInvalid)) << p.screen().screen();
  // Down from Selective Call Type skips the hidden Trunking box.
  p.send(key::kDown, 6);
  p.send(" ");
  EXPECT_LEFT(kScan, "[X] (X:Enable)");
  // Moving on stores the channel first, which is refused as well.
  p.send(key::kPgDn);
  EXPECT_TRUE(p.answer(kInvalid)) << p.screen().screen();
  EXPECT_CAPTION("Channel 00");
  p.send(" ");
  p.send(key::alt('f'));
  EXPECT_TRUE(p.shows("Warning"));
  EXPECT_TRUE(p.answer(kInvalid)) << p.screen().screen();
  p.send(key::kPgDn);
  EXPECT_CAPTION("Channel 01");
}

TEST(SystemForm, RxCopiedOnceIntoTxAndClearingRxBlanksTheChannel) {
  Zq481 p;
  p.openForm();
  // 12.5 kHz on the RX side, then a frequency on its grid.
  p.send(key::kTab);
  p.send(key::kLeft);
  EXPECT_RIGHT(kRx, "12.5kHz");
  p.send(key::kBackTab);
  p.send("145.01250");
  p.send(key::kDown);
  EXPECT_LEFT(kTx, "145.01250");
  EXPECT_RIGHT(kTx, "12.5kHz");
  // A second RX frequency leaves TX alone.
  p.send(key::kUp);
  p.send("146.02500");
  p.send(key::kDown);
  EXPECT_LEFT(kRx, "146.02500");
  EXPECT_LEFT(kTx, "145.01250");

  // An optional feature for the channel.
  p.send(key::alt('f'));
  ASSERT_TRUE(p.screen().waitFor("Optional Feature")) << p.screen().screen();
  EXPECT_FALSE(p.shows("Scrambler"));
  auto inhibit = [&](const std::string& want) { return p.screenAt(10, 44, 12, want); };
  p.send(key::kDown, 3);
  p.send(key::kLeft);
  EXPECT_EQ(inhibit("30.0sec"), "30.0sec") << p.screen().screen();
  p.send(key::kRight, 2);
  EXPECT_EQ(inhibit("0.5sec"), "0.5sec");
  p.send(key::alt('o'));
  EXPECT_TRUE(p.screen().waitGone("Optional Feature"));

  // Clearing the RX frequency blanks the whole channel.
  p.send(key::kUp);
  p.send("000.00000");
  p.send(key::kDown);
  EXPECT_LEFT(kTx, "000.00000");
  EXPECT_RIGHT(kRx, "5.00kHz");
  EXPECT_RIGHT(kTx, "5.00kHz");
  p.send(key::alt('f'));
  EXPECT_TRUE(p.answer(kInvalid)) << p.screen().screen();
  p.send(key::kUp);
  p.send("145.00000");
  p.send(key::kDown);
  p.send(key::alt('f'));
  ASSERT_TRUE(p.screen().waitFor("Optional Feature"));
  EXPECT_EQ(inhibit("Disable"), "Disable");
  p.send(key::kEsc);
}

TEST(SystemForm, EditsReachTheDataOnlyThroughOk) {
  const TKVEData sample = sampleData();
  Zq481 p{&sample};
  p.openForm();
  EXPECT_CAPTION("Channel 03");
  // The Scrambler box is never shown, and OK returns it as it came.
  p.send(key::alt('f'));
  ASSERT_TRUE(p.screen().waitFor("Optional Feature")) << p.screen().screen();
  EXPECT_EQ(p.screenAt(10, 44, 12, "30.0sec"), "30.0sec");
  EXPECT_FALSE(p.shows("Scrambler"));
  p.send(key::alt('o'));
  EXPECT_TRUE(p.screen().waitGone("Optional Feature"));

  // Copy 3 into 10, optional features and all.
  p.send(key::alt('c'));
  ASSERT_TRUE(p.screen().waitFor("Copy this setting"));
  p.send("10");
  p.send(key::kEnter, 2);
  EXPECT_CAPTION("Channel 10");
  EXPECT_LEFT(kRx, "145.01250");

  // Channel 5 takes the priority mark from channel 2.
  p.send(key::alt('j'));
  ASSERT_TRUE(p.screen().waitFor("Make a Jump"));
  p.send("05");
  p.send(key::kEnter, 2);
  EXPECT_CAPTION("Channel 05");
  p.send(key::kDown, 11);
  p.send(" ");
  EXPECT_LEFT(kPriority, "[X] (X:Enable)");
  p.send(key::kPgDn);
  EXPECT_CAPTION("Channel 06");
  p.send(key::kPgUp);
  EXPECT_CAPTION("Channel 05");

  // Code Squelch is refused while an ANI sequence is on...
  p.send(key::kUp, 3);
  p.send(key::kRight);
  EXPECT_LEFT(kAni, "PTT On");
  p.send(key::kDown);
  p.send(key::kRight, 2);
  EXPECT_TRUE(p.answer("ANI Transmit Sequence is set up.")) << p.screen().screen();
  EXPECT_LEFT(kSelective, "Disable");
  // ...and an ANI sequence silently ends Code Squelch.
  p.send(key::kUp);
  p.send(key::kLeft);
  EXPECT_LEFT(kAni, "ANI Off");
  p.send(key::kDown);
  p.send(key::kLeft);
  EXPECT_LEFT(kSelective, "Code Squelch");
  p.send(key::kTab);
  p.send("123");
  EXPECT_RIGHT(kSelective, "123");
  p.send(key::kBackTab);
  p.send(key::kUp);
  p.send(key::kRight);
  EXPECT_LEFT(kSelective, "Disable");
  EXPECT_RIGHT(kSelective, "000");
  // A Code Squelch No. needs Selective Call Type "Code Squelch".
  p.send(key::kDown);
  p.send(key::kTab);
  p.send("456");
  p.send(key::kTab);
  EXPECT_TRUE(p.answer("Unable to set up.")) << p.screen().screen();
  p.send("000");
  p.send(key::kTab);
  p.screen().settle();
  EXPECT_FALSE(p.shows("Unable to set up."));

  p.send(key::alt('o'));
  EXPECT_TRUE(p.screen().waitGone("System Data"));
  TKVEData want = sample;
  auto& ch = want.systemData.channel;
  ch[10] = ch[3];
  ch[2].priorityChannel = 0;
  ch[5].priorityChannel = 1;
  ch[5].aniTransmitSequence = 1;
  want.systemData.currentChannel = 5;
  const std::string expected = p.expected(want);
  EXPECT_EQ(p.saveAs("OK.DAT"), expected);

  // The form opens where it was left; Cancel drops every later change.
  p.openForm();
  EXPECT_CAPTION("Channel 05");
  p.send(key::alt('d'));
  p.send(key::alt('j'));
  ASSERT_TRUE(p.screen().waitFor("Make a Jump"));
  p.send("03");
  p.send(key::kEnter, 2);
  EXPECT_CAPTION("Channel 03");
  p.send(key::alt('d'));
  EXPECT_LEFT(kRx, "000.00000");
  p.send(key::kPgDn);
  EXPECT_CAPTION("Channel 04");
  p.send(key::kEsc);
  EXPECT_TRUE(p.screen().waitGone("System Data"));
  EXPECT_EQ(p.saveAs("CANCEL.DAT"), expected);
}
