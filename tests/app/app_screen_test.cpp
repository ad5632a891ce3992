// The program as a user sees it: started from a private folder, driven by keys and clicks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/kve_data.h"
#include "screen/program_driver.h"

namespace {

using screen::ProgramDriver;
using screen::ScreenSession;
namespace key = screen::key;

// Rows count from 1, so this is the bottom line of the standard 80 x 25 screen.
constexpr int kStatusRow = 25;

// The program with the desktop's checks: caption, hints, file dialogs.
class AppScreen : public ::testing::Test, public ProgramDriver {
 protected:
  void run(const std::string& program = "", int cols = 80, int rows = 25,
           const std::vector<std::string>& args = {}, const std::string& cwd = "") {
    ScreenSession::Options o;
    o.args = {"--no-terminal-data-request"};
    o.args.insert(o.args.end(), args.begin(), args.end());
    o.cwd = cwd;
    o.cols = cols;
    o.rows = rows;
    const bool fits = cols >= 80 && rows >= 25;
    ASSERT_TRUE(start(o, program, fits ? "File(F)" : "")) << s->screen();
  }
  void stop() { EXPECT_EQ(quit(), 0); }
  // The text inside the frames on the screen, rows joined without their margins: a long path
  // that a box breaks over rows reads whole again.
  std::string framedText() const {
    const std::string bar = "\u2502";
    std::string text;
    for (int r = 1; r <= 25; r++) {
      const std::string line = s->row(r);
      const auto first = line.find(bar);
      const auto last = line.rfind(bar);
      if (first == std::string::npos || last == first) continue;
      std::string inside = line.substr(first + bar.size(), last - first - bar.size());
      inside.erase(0, inside.find_first_not_of(' '));
      inside.erase(inside.find_last_not_of(' ') + 1);
      text += inside;
    }
    return text;
  }
  // Ports 1 and 2 are present, 3 and 4 are not.
  void withTwoPorts() {
    writeSettings("COM1=" + home.program() + "\nCOM2=" + home.path("zq481.INI") +
                  "\nCOM3=/nonexistent/a\nCOM4=/nonexistent/b\n");
  }
  // A data file whose channel 0 tells it apart from the factory defaults.
  tessaly::TKVEData sample() {
    tessaly::TKVEData d;
    std::strcpy(d.systemData.channel[0].rxFrequency, "145.12500");
    std::strcpy(d.commonData.pagingIdCode, "123");
    return d;
  }
  void writeSample(const std::string& name) {
    tessaly::TKVEData d = sample();
    ASSERT_EQ(d.write(home.path(name)), 1);
  }
  // The records of a data file, or a failure.
  static ::testing::AssertionResult sameRecords(const std::string& path,
                                                const tessaly::TKVEData& want) {
    tessaly::TKVEData got;
    if (!got.read(path))
      return ::testing::AssertionFailure() << path << " reads as " << got.resultCode;
    if (std::memcmp(&got.commonData, &want.commonData, sizeof want.commonData) != 0 ||
        std::memcmp(&got.systemData, &want.systemData, sizeof want.systemData) != 0)
      return ::testing::AssertionFailure() << path << " holds other records";
    return ::testing::AssertionSuccess();
  }
  void openDialog(char item, const char* title) {
    s->send(key::alt('f'));
    ASSERT_TRUE(s->waitFor("Exit(X)"));
    s->send(std::string(1, item));
    ASSERT_TRUE(s->waitFor(title)) << s->screen();
  }
  void chooseFile(char item, const char* title, const std::string& name) {
    openDialog(item, title);
    s->send(name);
    s->send(key::kEnter);
  }
  bool captionIs(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (s->row(1).substr(68, 12) == text + std::string(12 - text.size(), ' ')) return true;
      s->settle(20, 40);
    }
    return false;
  }
  bool hintIs(const std::string& text) { return s->waitFor("│ " + text, 2000); }
};

TEST_F(AppScreen, StartsFreshWithMenuHintsPortsAboutAndExit) {
  withTwoPorts();
  run();
  EXPECT_TRUE(captionIs("*NEW"));

  s->send(key::kF10);
  s->send(key::kDown);
  EXPECT_TRUE(hintIs("Making a new KVE data.")) << s->screen();
  s->send(key::kDown);
  EXPECT_TRUE(hintIs("Opening the previously existing KVE data."));
  // From here each Right opens the next menu on its first selectable item, so the hint tells which
  // menu is open.
  s->send(key::kRight);
  EXPECT_TRUE(hintIs("Editing Common Data."));
  s->send(key::kRight);
  EXPECT_TRUE(hintIs("Writing in KVE data to radio."));
  s->send(key::kRight);
  ASSERT_TRUE(hintIs("Selecting serial port."));
  // The first port stands in row 3, right under the menu's top line, so COM 2 is in row 4 and COM
  // 3 in row 5. The same column is used to compare their colours.
  const int com1 = s->find(3, "COM 1(1)"), com3Row = 5;
  ASSERT_GT(com1, 0) << s->screen();
  ASSERT_EQ(s->find(com3Row, "COM 3(3)"), com1);
  // COM 3 and 4 are greyed and skipped by the cursor.
  EXPECT_NE(s->fg(com3Row, com1), s->fg(4, com1));
  // The first Down reaches COM 2, the second passes both missing ports and lands on the entry
  // after them.
  s->send(key::kDown);
  s->send(key::kDown);
  EXPECT_TRUE(hintIs("Saving this KVE information as default set up.")) << s->screen();
  s->send(key::kEsc);
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Default Setting")) << s->screen();

  // The mouse reaches the menus; a right click or a two-button click does nothing.
  const int help = s->find(1, "Help(H)");
  for (const std::string& clicks :
       {key::rightClick(help + 1, 1), key::chord(help + 1, 1), key::chord(3, kStatusRow)}) {
    s->send(clicks);
    // Something that must not appear cannot be waited for, so each click gets time to act before
    // the screen is searched.
    s->settle(150);
    EXPECT_EQ(s->screen().find("Contents"), std::string::npos) << s->screen();
  }
  s->settle(500, 600);  // a click soon after the chord's left click would be a double click
  s->send(key::click(help + 1, 1));
  ASSERT_TRUE(s->waitFor("About KVE Version(A)")) << s->screen();
  // The entry's row is searched for, so the test does not depend on how many entries stand above
  // it. It stays 0 when nothing is found.
  int aboutRow = 0;
  for (int r = 2; r < 10 && !aboutRow; ++r)
    if (s->find(r, "About KVE Version(A)")) aboutRow = r;
  s->send(key::click(s->find(aboutRow, "About") + 1, aboutRow));
  ASSERT_TRUE(s->waitFor("ZQ481V/U Tessaly")) << s->screen();
  EXPECT_TRUE(s->waitFor("Version 1.00"));
  EXPECT_TRUE(s->waitFor("About KVE Version"));
  s->send(key::kEnter);
  EXPECT_TRUE(s->waitGone("ZQ481V/U Tessaly"));

  // The default directory is the program's folder.
  openDialog('o', "Open a File");
  EXPECT_TRUE(s->waitFor(home.dir() + "/*.DAT")) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Open a File"));
  stop();
}

TEST_F(AppScreen, FileCommandsKeepTheConfigurationSafe) {
  writeSample("GOOD.DAT");
  writeSample("OTHER.DAT");
  std::string good = home.read("GOOD.DAT");
  std::string bad = good;
  // The new header has the 11 characters of the old one, so everything behind it keeps its place
  // and only the model differs.
  bad.replace(0, 11, "XX481SV1.00");
  home.write("BADMODEL.DAT", bad);
  home.write("SHORT.DAT", good.substr(0, good.size() / 3));
  const std::string other = home.read("OTHER.DAT");
  run();

  chooseFile('o', "Open a File", "GOOD.DAT");
  EXPECT_TRUE(captionIs("GOOD.DAT")) << s->screen();

  struct Bad {
    const char* name;
    const char* message;
  };
  // Each file fails in its own way: wrong model, cut off, missing. The caption must still name
  // GOOD.DAT afterwards, as a failed open leaves the current file in place.
  for (const Bad& b :
       {Bad{"BADMODEL.DAT", "Unusable file. Model/Version dose"},
        Bad{"SHORT.DAT", "Unable to read out file."}, Bad{"NOSUCH.DAT", "Unable to open file."}}) {
    chooseFile('o', "Open a File", b.name);
    EXPECT_TRUE(s->waitFor(b.message)) << b.name << "\n" << s->screen();
    EXPECT_TRUE(s->waitFor("Caution"));
    s->send(key::kEnter);
    EXPECT_TRUE(s->waitGone(b.message));
    EXPECT_TRUE(captionIs("GOOD.DAT")) << b.name;
  }

  // Not a data file: refused, and the dialog stays open.
  chooseFile('o', "Open a File", "MYDATA.TXT");
  EXPECT_TRUE(s->waitFor("Unusable file. Model/Version dose"));
  EXPECT_TRUE(s->waitFor("not correspond."));
  s->send(key::kEnter);
  EXPECT_TRUE(s->waitGone("Unusable file."));
  EXPECT_TRUE(s->waitFor("Open a File"));
  // In the loop above the next menu could be opened straight after the message; here the dialog is
  // still open and needs its own Esc.
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Open a File"));

  // New asks with the focus on Cancel: Enter keeps everything.
  openDialog('n', "Deleting the Editing data. Agree?");
  // Finds the line with the buttons wherever the box stands; 0 means none, which the next check
  // turns into a failure.
  const int row = [&] {
    for (int r = 2; r < 25; ++r)
      if (s->find(r, "Cancel")) return r;
    return 0;
  }();
  ASSERT_GT(row, 0);
  const int cancel = s->find(row, "Cancel"), ok = s->find(row, "OK");
  // Differing colours show only that one of the two has the focus. The Enter below settles which:
  // OK would have changed the caption to "*NEW".
  EXPECT_NE(s->fg(row, cancel), s->fg(row, ok)) << "Cancel is not the focused button";
  s->send(key::kEnter);
  EXPECT_TRUE(s->waitGone("Agree?"));
  EXPECT_TRUE(captionIs("GOOD.DAT"));

  // Save As onto an existing file asks; Cancel writes nothing.
  chooseFile('a', "Save a File", "OTHER.DAT");
  EXPECT_TRUE(s->waitFor("Writing on to the previously")) << s->screen();
  EXPECT_TRUE(s->waitFor("SaveAs"));
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("previously existing"));
  // The whole file is compared with the bytes read before the start, so even a rewrite with other
  // contents would show.
  EXPECT_EQ(home.read("OTHER.DAT"), other);
  EXPECT_TRUE(captionIs("GOOD.DAT"));

  // Deleting the current file keeps it current; Save writes it again after asking.
  chooseFile('d', "Delete a File", "GOOD.DAT");
  EXPECT_TRUE(s->waitGone("Delete a File"));
  EXPECT_FALSE(home.exists("GOOD.DAT"));
  EXPECT_TRUE(captionIs("GOOD.DAT"));
  // The question comes although the file was just deleted, so it does not depend on the file being
  // there.
  openDialog('s', "Writing on to the previously");
  // The blanks around the word keep the title "SaveAs" from matching.
  EXPECT_TRUE(s->waitFor(" Save "));
  s->send(key::kEnter);
  EXPECT_TRUE(s->waitGone("previously existing"));
  // The old file is gone, so these records can only come from what the program held in memory.
  EXPECT_TRUE(sameRecords(home.path("GOOD.DAT"), sample()));

  // After New, Save runs Save As.
  openDialog('n', "Agree?");
  // Left moves from Cancel, where the focus starts, to OK.
  s->send(key::kLeft);
  s->send(key::kEnter);
  EXPECT_TRUE(captionIs("*NEW")) << s->screen();
  // With no file name to go back to, Save has to ask for one.
  openDialog('s', "Save a File");
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Save a File"));
  stop();
}

TEST_F(AppScreen, DefaultSettingIsUsedAtTheNextStart) {
  withTwoPorts();
  writeSample("GOOD.DAT");
  run();
  chooseFile('o', "Open a File", "GOOD.DAT");
  EXPECT_TRUE(captionIs("GOOD.DAT"));
  s->send(key::alt('o'));
  ASSERT_TRUE(s->waitFor("Default Directory(D)"));
  // Picking a port closes the menu, so it is opened again for the entry that saves the defaults.
  s->send("2");
  s->send(key::alt('o'));
  ASSERT_TRUE(s->waitFor("Default Directory(D)"));
  s->send("s");
  EXPECT_TRUE(s->waitGone("Default Directory(D)"));
  stop();

  tessaly::TKVEData defaults;
  ASSERT_EQ(defaults.read(home.path("zq481.DEF")), 1);
  // Ports are stored counting from 0: the key "2" chose COM 2, which is kept as 1.
  EXPECT_EQ(defaults.comPort, 1);
  EXPECT_EQ(defaults.directory, home.dir());
  EXPECT_TRUE(sameRecords(home.path("zq481.DEF"), sample()));

  run();
  // The records come from the defaults file, but the caption does not show a file name, so the
  // copy below goes through Save As.
  EXPECT_TRUE(captionIs("*DEFAULT")) << s->screen();
  chooseFile('a', "Save a File", "COPY.DAT");
  EXPECT_TRUE(captionIs("COPY.DAT")) << s->screen();
  tessaly::TKVEData copy;
  ASSERT_EQ(copy.read(home.path("COPY.DAT")), 1);
  // The port taken from the defaults goes into a newly saved file too.
  EXPECT_EQ(copy.comPort, 1);
  EXPECT_TRUE(sameRecords(home.path("COPY.DAT"), sample()));
  stop();
}

TEST_F(AppScreen, HelpFollowsTheContextAndKeepsTheBoxOpen) {
  writeHelpFile();
  run();
  s->send(key::kF1);
  EXPECT_TRUE(s->waitFor("Help - Contents")) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Help - Contents"));

  openDialog('n', "Agree?");
  s->send(key::kF1);
  EXPECT_TRUE(s->waitFor("Help - New")) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Help - New"));
  EXPECT_TRUE(s->waitFor("Agree?"));
  // The status line must return to the hint of the box, not stay with that of the closed help
  // window.
  EXPECT_TRUE(hintIs("Making a new KVE data.")) << s->screen();
  // The box's own Help button: help opens and the box stays.
  s->send(key::kTab);
  s->send(key::kEnter);
  EXPECT_TRUE(s->waitFor("Help - New")) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitFor("Agree?"));
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Agree?"));

  // In a menu, F1 explains the highlighted item.
  s->send(key::alt('f'));
  ASSERT_TRUE(s->waitFor("Exit(X)"));
  // The menu opens on New; one Down moves to Open, whose help F1 must then show.
  s->send(key::kDown);
  EXPECT_TRUE(hintIs("Opening the previously existing KVE data."));
  s->send(key::kF1);
  EXPECT_TRUE(s->waitFor("Help - Open")) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Help - Open"));

  s->send(key::alt('h'));
  ASSERT_TRUE(s->waitFor("Usage of Help(U)"));
  s->send("u");
  EXPECT_TRUE(s->waitFor("Help - How to use help")) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Help - How to use help"));
  stop();
}

// Where a user looks for them (F1 in the window concerned): how to get unsaved changes back
// after the program was stopped, and what the settings file's VERIFY=, BACKUP= and LOG= change
// in the transfer windows.
TEST_F(AppScreen, HelpTellsOfRecoveryFilesAndTheTransferSettings) {
  writeHelpFile();
  tessaly::TKVEData d;  // a cloning channel, so that Program to Radio opens its window
  std::strcpy(d.commonData.cloningChannel.rxFrequency, "145.00000");
  ASSERT_TRUE(writeDefaults(d));
  run();
  // Every page of the topic shown, from its first line.
  auto wholeTopic = [&] {
    s->send(key::kHome);
    s->settle();
    std::string text = s->screen(), page = text;
    for (int i = 0; i < 10; ++i) {
      s->send(key::kPgDn);
      s->settle();
      if (s->screen() == page) break;
      page = s->screen();
      text += page;
    }
    return text;
  };
  const struct {
    char menu, item;
    const char* window;
    const char* topic;
    std::vector<std::string> says;
  } cases[] = {
      {'f',
       'o',
       "Open a File",
       "Help - Open",
       {"Recovery files", "zq481-recovered-20261222T093015.DAT", "~/.local/share/zq481",
        "Save As"}},
      {'t',
       'p',
       "Writing in data will start",
       "Help - Program to Radio",
       {"VERIFY=1", "\"Reading back to", "BACKUP=off", "Caution box", "LOG=FILE"}},
      {'t',
       'r',
       "Reading out data will start",
       "Help - Read from Radio",
       {"BACKUP=", "-read.bin", "Caution box", "LOG=FILE", "VERIFY=1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    menu(c.menu, std::string(1, c.item));
    ASSERT_TRUE(s->waitFor(c.window)) << s->screen();
    s->settle();
    s->send(key::kF1);
    ASSERT_TRUE(s->waitFor(c.topic)) << s->screen();
    s->settle();
    const std::string text = wholeTopic();
    for (const std::string& words : c.says)
      EXPECT_NE(text.find(words), std::string::npos) << words << " is not in\n" << text;
    s->send(key::kEsc);
    ASSERT_TRUE(s->waitGone(c.topic)) << s->screen();
    s->send(key::kEsc);
    ASSERT_TRUE(s->waitGone(c.window)) << s->screen();
    s->settle();
  }
  stop();
}

// Alt-X on the desktop after a window opened from another one has closed: help over a message
// box, a sub-form over its form.
TEST_F(AppScreen, AltXEndsTheProgramAfterNestedWindows) {
  writeHelpFile();
  const struct {
    const char* name;
    char menu, item;
    const char* outer;
    std::string opensInner;
    const char* inner;
  } cases[] = {
      {"help over a box", 'f', 'n', "Agree?", key::kF1, "Help - New"},
      {"Cloning Channel over Common Data", 'e', 'c', "Cloning", key::alt('c'), "RF IF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run();
    menu(c.menu, std::string(1, c.item));
    ASSERT_TRUE(s->waitFor(c.outer)) << s->screen();
    s->settle();
    s->send(c.opensInner);
    ASSERT_TRUE(s->waitFor(c.inner)) << s->screen();
    s->settle();
    s->send(key::kEsc);
    ASSERT_TRUE(s->waitGone(c.inner)) << s->screen();
    s->settle();
    s->send(key::kEsc);
    ASSERT_TRUE(s->waitGone(c.outer)) << s->screen();
    s->settle();
    stop();
  }
}

TEST_F(AppScreen, DamagedDefaultsAndAMissingHelpFileAreSurvived) {
  // A copy, not a link: no help file beside it nor beside the real program.
  const std::string copy = home.path("kve");
  std::filesystem::copy_file(screen::builtProgram(), copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  home.write("kve.DEF", "ZQ481SV1.00\n/nowhere\nrubbish\n");
  run(copy);
  EXPECT_TRUE(captionIs("*NEW"));
  s->send(key::kF1);
  const auto boxNamesTheFile = [&] {
    return framedText().find(home.path("kve.H16")) != std::string::npos;
  };
  EXPECT_TRUE(s->waitFor("Error"));
  EXPECT_TRUE(eventually(boxNamesTheFile)) << s->screen();
  s->send(key::kEnter);
  EXPECT_TRUE(eventually([&] { return !boxNamesTheFile(); })) << s->screen();
  stop();
}

TEST_F(AppScreen, TheInstalledProgramFindsItsHelpFile) {
  const std::string prefix = home.path("prefix");
  // The paths are quoted because the shell would split them at blanks; only the normal output is
  // discarded, so errors stay visible.
  const std::string install = std::string("\"") + CMAKE_COMMAND_PATH + "\" --install \"" +
                              TESSALY_BINARY_DIR + "\" --prefix \"" + prefix + "\" >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  for (const char* f :
       {"bin/zq481", "bin/zq481-radio", "share/zq481/zq481.H16", "share/man/man1/zq481.1.gz",
        "share/man/man1/zq481-radio.1.gz", "share/bash-completion/completions/zq481"})
    EXPECT_TRUE(home.exists(std::string("prefix/") + f)) << f;
  // No help file is written by this test, so the one shown has to come from the installed share
  // folder, not from beside the program.
  run(prefix + "/bin/zq481");
  s->send(key::kF1);
  EXPECT_TRUE(s->waitFor("Help - Contents")) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Help - Contents"));
  stop();
}

TEST_F(AppScreen, AFileNamedAtStartIsOpenedAsOpenWould) {
  writeHelpFile();
  // Started from another folder than the default directory (the program's own): the name
  // means what it says where the user typed it.
  const std::string work = home.path("work");
  std::filesystem::create_directory(work);
  tessaly::TKVEData d = sample();
  std::strcpy(d.systemData.channel[42].rxFrequency, "146.52500");
  std::strcpy(d.systemData.channel[42].txFrequency, "146.52500");
  // The editor opens on the current channel, so channel 42 appears without any moving about.
  d.systemData.currentChannel = 42;
  ASSERT_EQ(d.write(work + "/RADIO1.DAT"), 1);
  // The bare name can only be found through the working directory, as the program's own folder has
  // no such file.
  run("", 80, 25, {"RADIO1.DAT"}, work);
  EXPECT_TRUE(captionIs("RADIO1.DAT")) << s->screen();
  s->send(key::alt('e'));
  ASSERT_TRUE(s->waitFor("System Data(S)"));
  s->send("s");
  EXPECT_TRUE(s->waitFor("Channel 42")) << s->screen();
  EXPECT_TRUE(s->waitFor("146.52500")) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Channel 42"));
  // Save goes back to the file that was named, not to the default directory.
  openDialog('s', "Writing on to the previously");
  s->send(key::kEnter);
  EXPECT_TRUE(s->waitGone("previously existing"));
  // A copy here would mean that Save had used the default directory.
  EXPECT_FALSE(home.exists("RADIO1.DAT"));
  EXPECT_TRUE(sameRecords(work + "/RADIO1.DAT", d));
  stop();

  // A damaged file: Open's message, with Open's help, then the fresh configuration.
  const std::string good = home.read("work/RADIO1.DAT");
  home.write("work/BROKEN.DAT", good.substr(0, good.size() / 2));
  run("", 80, 25, {"BROKEN.DAT"}, work);
  ASSERT_TRUE(s->waitFor("Unable to read out file.")) << s->screen();
  EXPECT_TRUE(s->waitFor("Caution"));
  // No menu was used, yet F1 in this message must show the same help as for the Open command.
  s->send(key::kF1);
  EXPECT_TRUE(s->waitFor("Help - Open")) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Help - Open"));
  s->send(key::kEnter);
  EXPECT_TRUE(s->waitGone("Unable to read out file."));
  EXPECT_TRUE(captionIs("*NEW")) << s->screen();
  s->send(key::alt('e'));
  ASSERT_TRUE(s->waitFor("System Data(S)"));
  s->send("s");
  // Channel 00 instead of 42 shows that nothing read from the damaged file was kept.
  EXPECT_TRUE(s->waitFor("Channel 00")) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Channel 00"));
  stop();
}

// A file's name comes from outside: in the caption its control bytes are shown, not obeyed (ESC c
// would reset the terminal).
TEST_F(AppScreen, AFileNameWithControlBytesIsShownEscaped) {
  writeSample(
      "\x1b"
      "c.DAT");
  run("", 80, 25,
      {"\x1b"
       "c.DAT"},
      home.dir());
  EXPECT_TRUE(captionIs("\\x1bc.DAT")) << s->screen();
  openDialog('o', "Open a File");
  EXPECT_TRUE(s->waitFor("\\x1bc.DAT  ")) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Open a File"));
  stop();
}

TEST_F(AppScreen, ASmallTerminalShowsANoticeUntilEnlarged) {
  run("", 70, 20);
  EXPECT_TRUE(s->waitFor("at least 80 x 25")) << s->screen();
  s->resize(80, 25);
  EXPECT_TRUE(s->waitGone("at least 80 x 25")) << s->screen();
  EXPECT_TRUE(s->waitFor("File(F)"));
  // Checked only after enlarging, because the caption's place begins at index 68 and needs the
  // full 80 columns.
  EXPECT_TRUE(captionIs("*NEW"));
  stop();
}

}  // namespace
