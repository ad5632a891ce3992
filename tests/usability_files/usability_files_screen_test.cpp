// Files, ports, help, window icons and the printer as a user meets them: the real program on a
// terminal, started from a private folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "data/kve_data.h"
#include "screen/program_driver.h"

namespace {

namespace fs = std::filesystem;
using screen::ProgramDriver;
using screen::ScreenSession;
namespace key = screen::key;

// A mouse event in xterm's SGR form: button code, 1-based column and row.
std::string mouse(int button, int col, int row, bool release = false) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row) +
         (release ? "m" : "M");
}

// The program with lp looked for first in its own folder.
class Usability : public ::testing::Test, public ProgramDriver {
 protected:
  // path: the program's PATH; by default its own bin folder, then the system's.
  void run(const std::string& path = "") {
    ScreenSession::Options o;
    o.args = {"--no-terminal-data-request"};
    o.cwd = home.dir();
    o.env = {{"PATH", path.empty() ? home.path("bin") + ":/usr/bin:/bin" : path}};
    ASSERT_TRUE(start(o)) << s->screen();
    s->settle();
  }
  // A stand-in for lp, first on the program's PATH.
  void fakeLp(const std::string& body) {
    fs::create_directories(home.path("bin"));
    home.write("bin/lp", "#!/bin/sh\n" + body + "\n");
    fs::permissions(home.path("bin/lp"), fs::perms::owner_all);
  }
  void openMenu(char menu, const char* shows) {
    s->send(key::alt(menu));
    ASSERT_TRUE(s->waitFor(shows)) << s->screen();
    s->settle();
  }
  void openPrint() {
    openMenu('f', "Exit(X)");
    s->send("p");
    ASSERT_TRUE(s->waitFor("From :")) << s->screen();
    s->settle();
  }
  // Print with the form's first choices (everything): Tab from the check boxes to OK.
  void printEverything() {
    openPrint();
    s->send(key::kTab);
    s->settle();
    s->send(key::kTab);
    s->settle();
    s->send(key::kEnter);
  }
};

// A name too long for the system: the file could not be made, so the message is the one for
// that (the dialog itself turns away names in missing folders and folder names).
TEST_F(Usability, SaveAsWithANameTooLongSaysUnableToOpen) {
  run();
  openMenu('f', "Exit(X)");
  s->send("a");
  ASSERT_TRUE(s->waitFor("Save a File")) << s->screen();
  s->settle();
  s->send(std::string(296, 'N') + ".DAT");
  s->send(key::kEnter);
  EXPECT_TRUE(s->waitFor("Unable to open file.")) << s->screen();
  EXPECT_EQ(s->screen().find("Unable to write in file."), std::string::npos);
  s->send(key::kEnter);
  EXPECT_TRUE(s->waitGone("Unable to open file."));
  EXPECT_TRUE(s->waitGone("Save a File"));
}

// COM1 and COM3 configured with a gap: exactly those two can be chosen, the selected one is
// marked, and a port that appears later is found when the menu opens again.
TEST_F(Usability, OptionsMenuOffersTheConfiguredPortsAndMarksTheSelectedOne) {
  home.write("com1", "");
  home.write("com3", "");
  home.write("zq481.INI", "COM1=" + home.path("com1") + "\nCOM2=/nonexistent/tty\nCOM3=" +
                              home.path("com3") + "\nCOM4=" + home.path("usb0") + "\n");
  run();
  openMenu('o', "Default Directory(D)");
  const int col = s->find(3, "COM 1(1)");
  ASSERT_GT(col, 0) << s->screen();
  const int ref = 8;  // Default Directory: enabled and not highlighted
  ASSERT_NE(s->find(ref, "Default Directory(D)"), 0);
  const int c = col + 1;  // the "O" of "COM", never a hot key
  // Greyed: another text colour on the menu's own background (the highlight changes both).
  auto greyed = [&](int row) {
    return s->fg(row, c) != s->fg(ref, c) && s->bg(row, c) == s->bg(ref, c);
  };
  EXPECT_FALSE(greyed(3)) << "COM 1";
  EXPECT_TRUE(greyed(4)) << "COM 2";
  EXPECT_FALSE(greyed(5)) << "COM 3";
  EXPECT_TRUE(greyed(6)) << "COM 4";
  EXPECT_NE(s->row(3).find("\u25cf COM 1(1)"), std::string::npos) << s->row(3);
  EXPECT_EQ(s->row(5).find("\u25cf"), std::string::npos) << s->row(5);

  s->send(key::kDown);  // past the greyed COM 2
  s->send(key::kEnter);
  ASSERT_TRUE(s->waitGone("Default Directory(D)"));
  home.write("usb0", "");  // a cable plugged in
  openMenu('o', "Default Directory(D)");
  EXPECT_NE(s->row(5).find("\u25cf COM 3(3)"), std::string::npos) << s->screen();
  EXPECT_EQ(s->row(3).find("\u25cf"), std::string::npos) << s->row(3);
  EXPECT_FALSE(greyed(6)) << "COM 4 after it appeared";
  s->send(key::kEsc);
  s->send(key::kEsc);
}

TEST_F(Usability, PrintWithNothingMarkedSaysSoAndKeepsTheForm) {
  home.write("zq481.INI", "PRN=" + home.path("printer.out") + "\n");
  run();
  openPrint();
  s->send(" ");  // Common Data off
  s->send(key::kDown);
  s->send(" ");  // System Data off
  ASSERT_TRUE(s->waitFor("[ ] System Data")) << s->screen();
  ASSERT_TRUE(s->waitFor("[ ] Common Data")) << s->screen();
  s->settle();
  s->send(key::kTab);  // past the greyed controls to OK
  s->settle();
  s->send(key::kEnter);
  ASSERT_TRUE(s->waitFor("Nothing is selected to print.")) << s->screen();
  EXPECT_TRUE(s->waitFor("Caution"));
  s->send(key::kEnter);
  ASSERT_TRUE(s->waitGone("Nothing is selected to print."));
  EXPECT_TRUE(s->waitFor("From :")) << "the form stays open";
  s->send(" ");  // the focus is back on the boxes, at System Data: on again, OK prints
  ASSERT_TRUE(s->waitFor("[X] System Data")) << s->screen();
  s->settle();
  s->send(key::kTab);
  s->settle();
  s->send(key::kTab);
  s->settle();
  s->send(key::kEnter);
  ASSERT_TRUE(s->waitGone("From :")) << s->screen();
  EXPECT_NE(home.read("printer.out").find("System Data"), std::string::npos);
}

// The help window's scroll bar: arrows at both ends, a slider that follows the page, and the
// mouse scrolling through it.
TEST_F(Usability, HelpWindowHasAScrollBar) {
  writeHelpFile();
  run();
  s->send(key::kF1);  // Contents: longer than the window
  ASSERT_TRUE(s->waitFor("Help - Contents")) << s->screen();
  s->settle();
  const auto [upRow, barCol] = s->where("\u25b2");
  ASSERT_GT(upRow, 0) << s->screen();
  int downRow = 0;
  for (int r = upRow + 1; r <= 25; ++r)
    if (s->row(r).find("\u25bc") != std::string::npos) downRow = r;
  ASSERT_GT(downRow, upRow + 3) << s->screen();
  const std::string firstLine = s->row(upRow);
  // Structured bindings are copied in: C++17 does not let a lambda capture them.
  auto bar = [&, upRow = upRow, barCol = barCol] {
    std::string b;
    for (int r = upRow + 1; r < downRow; ++r)
      b += std::to_string(s->fg(r, barCol)) + "/" + std::to_string(s->bg(r, barCol)) +
           (s->reverse(r, barCol) ? "r " : " ");
    return b;
  };
  const std::string atTop = bar();

  s->send(key::kPgDn);
  s->settle();
  EXPECT_NE(s->row(upRow), firstLine) << "the page moved";
  EXPECT_NE(bar(), atTop) << "and the slider with it";

  s->send(key::kHome);
  s->settle();
  ASSERT_EQ(s->row(upRow), firstLine);
  s->send(key::click(barCol, downRow));  // the down arrow: one line
  s->settle();
  EXPECT_NE(s->row(upRow), firstLine) << s->screen();
  s->send(mouse(65, barCol - 10, upRow + 5));  // the wheel over the text
  s->settle();
  const std::string wheeled = s->row(upRow);
  s->send(mouse(64, barCol - 10, upRow + 5));
  s->send(mouse(64, barCol - 10, upRow + 5));
  s->settle();
  EXPECT_NE(s->row(upRow), wheeled);

  // Dragging the slider to the bottom shows the end of the topic.
  s->send(key::kHome);
  s->settle();
  s->send(key::press(barCol, upRow + 2));
  s->send(mouse(32, barCol, upRow + 4));
  s->send(mouse(32, barCol, downRow - 1));
  s->send(key::release(barCol, downRow - 1));
  s->settle();
  EXPECT_NE(s->row(upRow), firstLine) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("Help - Contents"));
}

// The windows that may be closed show the icon at the left of their title; one click on it
// closes the window as Cancel (Esc for help), without the toolkit's window menu. The big forms
// keep a plain title.
TEST_F(Usability, OneClickOnTheCloseIconClosesTheWindowAsCancel) {
  home.write("zq481.INI", "PRN=" + home.path("printer.out") + "\n");
  tessaly::TKVEData d;  // channel 0 set up, so that its Optional Feature form opens
  std::strcpy(d.systemData.channel[0].rxFrequency, "145.00000");
  std::strcpy(d.systemData.channel[0].txFrequency, "145.00000");
  d.directory = home.dir();
  ASSERT_EQ(d.write(home.path("zq481.DEF")), 1);
  writeHelpFile();
  run();
  struct Case {
    const char* name;
    std::string keys;  // from the form below, or from the desktop
    const char* marker;
  };
  const Case closable[] = {
      {"Print", "", "From :"},
      {"Cloning Channel", key::alt('c'), "Cloning Channel"},
      {"Optional Feature", key::alt('f'), "Optional Feature"},
      {"Jump", key::alt('j'), "Make a Jump"},
      {"Help - ", key::kF1, "Help - "},
  };
  auto titleButton = [&](const char* title) {
    const auto [r, c] = s->where(title);
    if (!r) return std::pair<int, int>{0, 0};
    const std::string row = s->row(r);
    const std::size_t dash = row.find(" - ");
    return dash == std::string::npos ? std::pair<int, int>{r, 0}
                                     : std::pair<int, int>{r, s->find(r, " - ") + 1};
  };
  // Opens the case's window, over the form it is opened from; returns that form's title.
  auto open = [&](const Case& k) -> const char* {
    const char* below = nullptr;
    if (std::string(k.name) == "Print") {
      openPrint();
    } else if (std::string(k.name) == "Help - ") {
      s->send(k.keys);
    } else if (std::string(k.name) == "Cloning Channel") {
      openMenu('e', "System Data(S)");
      s->send("c");
      EXPECT_TRUE(s->waitFor("Cloning")) << s->screen();
      below = "Common Data";
    } else {
      openMenu('e', "System Data(S)");
      s->send("s");
      EXPECT_TRUE(s->waitFor("Feature")) << s->screen();
      below = "System Data";
    }
    if (below) {
      s->settle();
      EXPECT_EQ(titleButton(below).second, 0) << below << " has no close icon: " << s->screen();
      s->send(k.keys);
    }
    EXPECT_TRUE(s->waitFor(k.marker)) << s->screen();
    s->settle();
    return below;
  };
  auto closeBelow = [&](const char* below) {
    if (!below) return;
    s->send(key::kEsc);
    s->settle();
    if (s->screen().find("Cancel") != std::string::npos &&
        s->screen().find(below) != std::string::npos)
      s->send(key::kEsc);
    s->waitGone(below);
    s->settle();
  };
  for (const Case& k : closable) {
    SCOPED_TRACE(k.name);
    const char* below = open(k);
    const auto [r, c] = titleButton(k.name);
    ASSERT_GT(c, 0) << s->screen();
    // Let go off the icon: nothing happens.
    s->send(key::press(c, r) + key::release(c + 6, r + 2));
    s->settle();
    EXPECT_TRUE(s->waitFor(k.marker)) << s->screen();
    s->send(key::click(c, r));
    EXPECT_TRUE(s->waitGone(k.marker)) << s->screen();
    EXPECT_EQ(s->screen().find("Move/Size"), std::string::npos) << s->screen();
    if (below) {
      EXPECT_TRUE(s->waitFor(below)) << "the form below stays";
    }
    closeBelow(below);
  }
  EXPECT_FALSE(home.exists("printer.out")) << "closing is Cancel";

  // Edits made before the click are dropped, as Cancel drops them.
  const char* below = open(closable[1]);
  const int rx = s->where("RX Frequency").first;
  ASSERT_GT(rx, 0) << s->screen();
  const std::string unchanged = s->row(rx);
  s->send("1");
  ASSERT_TRUE(eventually([&] { return s->row(rx) != unchanged; })) << s->screen();
  const auto [r, c] = titleButton(closable[1].name);
  s->send(key::click(c, r));
  ASSERT_TRUE(s->waitGone(closable[1].marker)) << s->screen();
  s->send(closable[1].keys);
  ASSERT_TRUE(s->waitFor(closable[1].marker)) << s->screen();
  s->settle();
  EXPECT_EQ(s->row(rx), unchanged) << s->screen();
  s->send(key::kEsc);
  ASSERT_TRUE(s->waitGone(closable[1].marker)) << s->screen();
  closeBelow(below);

  // Moving by the title: the Print form follows a drag of its title.
  openPrint();
  const auto [pr, pc] = s->where("Print ");
  ASSERT_GT(pr, 0);
  s->send(key::press(pc, pr) + mouse(32, pc - 6, pr + 3) + key::release(pc - 6, pr + 3));
  s->settle();
  EXPECT_EQ(s->where("Print ").first, pr + 3) << s->screen();
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitGone("From :"));
}

// The Print command against lp: what lp says reaches the user, a hanging lp leaves the screen
// alive with a hint and Esc stops it.
TEST_F(Usability, PrintThroughLpTellsWhatHappened) {
  const std::string got = home.path("got.txt");
  const struct {
    const char* name;
    std::string lp;
    const char* shows;  // nullptr: printed, no message
    bool hangs;
  } cases[] = {
      {"refused", "echo 'lp: Destination \"office\" is not accepting jobs.' >&2\nexit 1",
       "The printer refused the job:", false},
      {"midway", "/usr/bin/head -c 1000 > /dev/null\nkill -9 $$", "Printing stopped.", false},
      {"taken", "/bin/cat > '" + got + "'\necho 'request id is office-1 (1 file(s))'", nullptr,
       false},
      {"hanging", "exec /bin/sleep 60", "Printing stopped.", true},
  };
  run();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakeLp(c.lp);
    printEverything();
    ASSERT_TRUE(s->waitGone("From :")) << s->screen();
    if (c.hangs) {
      ASSERT_TRUE(s->waitFor("Printing...")) << s->screen();
      EXPECT_TRUE(s->waitFor("Esc Stop"));
      EXPECT_TRUE(s->waitFor("Esc stops the job")) << "the status line says how to stop";
      s->send(key::kEsc);
    }
    if (c.shows) {
      EXPECT_TRUE(s->waitFor(c.shows, 5000)) << s->screen();
      if (std::string(c.name) == "refused") {
        // The box wraps lp's reason over its lines.
        EXPECT_TRUE(s->waitFor("Destination \"office\" is not")) << s->screen();
        EXPECT_TRUE(s->waitFor("accepting jobs."));
        EXPECT_EQ(s->screen().find("Printing stopped."), std::string::npos);
      }
      s->send(key::kEnter);
      EXPECT_TRUE(s->waitGone(c.shows));
    } else {
      s->settle(300);
      EXPECT_EQ(s->screen().find("Printing stopped."), std::string::npos) << s->screen();
      EXPECT_EQ(s->screen().find("refused"), std::string::npos);
      EXPECT_NE(home.read("got.txt").find("Common Data"), std::string::npos);
    }
    EXPECT_TRUE(s->waitGone("Printing...")) << s->screen();
    s->settle();
  }
}

// PRN= naming a device that is not there: the device prompt, and no file made in /dev.
TEST_F(Usability, MissingPrinterDeviceIsADeviceErrorAndNoFile) {
  const std::string device = "/dev/tessaly-test-lp" + std::to_string(::getpid());
  home.write("zq481.INI", "PRN=" + device + "\n");
  run();
  printEverything();
  EXPECT_TRUE(s->waitFor("Device access error")) << s->screen();
  const bool made = fs::exists(device);
  fs::remove(device);
  EXPECT_FALSE(made) << device << " was made";
  s->send(key::kEsc);
  EXPECT_TRUE(s->waitFor("Nothing was printed.")) << s->screen();
}

// No PRN= and no lp anywhere on PATH: the device prompt, again on Retry, and Esc says that
// nothing was printed, not that pages went out.
TEST_F(Usability, WithoutLpEscAtTheDeviceErrorSaysNothingWasPrinted) {
  fs::create_directories(home.path("bin"));
  run(home.path("bin"));
  printEverything();
  ASSERT_TRUE(s->waitFor("Device access error")) << s->screen();
  s->settle();
  s->send(key::kEnter);  // Retry: still no lp
  s->settle();
  ASSERT_TRUE(s->waitFor("Device access error")) << s->screen();
  s->send(key::kEsc);
  ASSERT_TRUE(s->waitFor("Nothing was printed.")) << s->screen();
  EXPECT_TRUE(s->waitFor("Printing cancelled."));
  EXPECT_EQ(s->screen().find("Pages already sent"), std::string::npos) << s->screen();
  s->send(key::kEnter);
  EXPECT_TRUE(s->waitGone("Nothing was printed."));
  EXPECT_TRUE(s->waitGone("Device access error"));
}

// The batch print: lp's request id on success, its reason on a refusal, and what is missing
// without lp.
TEST_F(Usability, BatchPrintShowsTheRequestIdOrTheRefusal) {
  tessaly::TKVEData d;
  ASSERT_EQ(d.write(home.path("A.DAT")), 1);
  // An empty lp stands for none: only the folder of the fake is searched.
  auto run = [&](const std::string& lp, int& status) {
    fs::create_directories(home.path("bin"));
    if (!lp.empty()) fakeLp(lp);
    const std::string path = home.path("bin") + (lp.empty() ? "" : ":/usr/bin:/bin");
    const std::string cmd = "cd '" + home.dir() + "' && PATH='" + path + "' '" + home.program() +
                            "' print A.DAT 2>&1 </dev/null";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    status = ::pclose(p);
    return out;
  };
  int status = -1;
  EXPECT_EQ(run("/bin/cat > /dev/null\necho 'request id is office-7 (1 file(s))'", status),
            "request id is office-7 (1 file(s))\n");
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string refused =
      run("echo 'lp: Destination \"office\" is not accepting jobs.' >&2\nexit 1", status);
  EXPECT_NE(refused.find("The printer refused the job: Destination \"office\" is not accepting "
                         "jobs."),
            std::string::npos)
      << refused;
  EXPECT_EQ(refused.find("not printed whole"), std::string::npos) << refused;
  EXPECT_NE(WEXITSTATUS(status), 0);

  fs::remove(home.path("bin/lp"));
  EXPECT_EQ(run("", status),
            "zq481: printer: lp (the cups-client package) is not installed; PRN= in zq481.INI or "
            "-o FILE prints to a file\n");
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
