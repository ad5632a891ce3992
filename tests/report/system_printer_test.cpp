/*
 * Runs print jobs through SystemPrinter and checks both the outcome and the bytes that arrive. A
 * non-empty path makes the printer write to that file or device, while an empty one makes it start
 * lp, for which the fixture puts a shell script on PATH. Expected text comes from printReport
 * directly, so these tests judge delivery and not layout. Most go through runPrintJob, whose
 * callback answers the retry prompt; the hanging case drives ready(), start(), send() and stop()
 * itself, in that order.
 */
#include "report/system_printer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "data/kve_data.h"
#include "report/print_job.h"
#include "report/print_report.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing output fails against any
// expected text that is not empty.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string expectedReport(const TKVEData& d, bool common, bool system, int first, int last) {
  std::ostringstream out;
  printReport(out, d, common, system, first, last);
  return out.str();
}

class SystemPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/tessaly-print-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    if (const char* p = std::getenv("PATH")) savedPath_ = p;
    data_.fileName = "RADIO.DAT";
  }
  void TearDown() override {
    // PATH belongs to the whole process, so a changed value would carry over into later tests.
    setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(dir_);
  }

  // A stand-in for lp on a PATH of its own: it runs the given shell body.
  void fakeLp(const std::string& body) {
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is run. A second call replaces the earlier script.
    std::ofstream(bin / "lp") << "#!/bin/sh\n" << body << "\n";
    fs::permissions(bin / "lp", fs::perms::owner_all);
    // PATH is replaced and not extended, which keeps a real lp out of reach. Script bodies must
    // therefore name other programs by full path, such as /bin/cat.
    setenv("PATH", bin.c_str(), 1);
  }

  fs::path dir_;
  std::string savedPath_;
  TKVEData data_;
};

TEST_F(SystemPrinterTest, PrnFileIsAppendedTo) {
  const fs::path prn = dir_ / "printer.txt";
  std::ofstream(prn) << "earlier job\n";
  SystemPrinter printer(prn.string());
  // The callback answers false, meaning cancel, so a printer that failed to open would end the job
  // instead of asking forever.
  EXPECT_EQ(runPrintJob(
                printer, [] { return false; }, data_, true, true, 3, 3),
            PrintJobResult::printed);
  EXPECT_EQ(slurp(prn), "earlier job\n" + expectedReport(data_, true, true, 3, 3));
}

TEST_F(SystemPrinterTest, UnavailablePrinterAsksUntilRetrySucceeds) {
  const fs::path prn = dir_ / "spool" / "printer.txt";  // its folder is not there yet
  SystemPrinter printer(prn.string());
  int asked = 0;
  const auto result = runPrintJob(
      printer,
      [&] {
        // The first prompt changes nothing, so the second try fails too. The second prompt makes
        // the folder and the third try opens the file.
        if (++asked == 2) fs::create_directories(prn.parent_path());
        return true;
      },
      data_, true, false, 0, 0);
  EXPECT_EQ(result, PrintJobResult::printed);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(printer.openFailure(), "");  // the last try opened it
  EXPECT_EQ(slurp(prn), expectedReport(data_, true, false, 0, 0));
}

TEST_F(SystemPrinterTest, CancelAtThePromptSendsNothing) {
  const fs::path prn = dir_ / "missing" / "printer.txt";
  SystemPrinter printer(prn.string());
  int asked = 0;
  EXPECT_EQ(runPrintJob(
                printer, [&] { return ++asked, false; }, data_, true, true, 0, 99),
            PrintJobResult::cancelled);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(fs::exists(prn.parent_path()));
}

TEST_F(SystemPrinterTest, FifoWithoutReaderIsNotReadyInsteadOfHanging) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  SystemPrinter printer(fifo.string());
  // A blocking open for writing would wait here until a reader came. A non-blocking one fails at
  // once with ENXIO, the reason checked below.
  EXPECT_FALSE(printer.ready());
  EXPECT_FALSE(printer.isOpen());
  EXPECT_EQ(printer.openFailure(), std::strerror(ENXIO));
}

TEST_F(SystemPrinterTest, NoLpOnPathIsNotReady) {
  setenv("PATH", (dir_ / "empty").c_str(), 1);
  SystemPrinter printer("");
  EXPECT_FALSE(printer.ready());
  EXPECT_FALSE(printer.isOpen());
  printer.stop();  // harmless on a printer that never opened
}

TEST_F(SystemPrinterTest, LpReceivesTheReportOnItsInput) {
  const fs::path got = dir_ / "got.txt";
  const fs::path args = dir_ / "args.txt";
  // The arguments are saved first, then exec lets cat take the script's place, so the exit status
  // lp appears to give is that of cat.
  fakeLp("echo \"$@\" > '" + args.string() + "'\nexec /bin/cat > '" + got.string() + "'");
  SystemPrinter printer("");
  EXPECT_EQ(runPrintJob(
                printer, [] { return false; }, data_, true, true, 0, 9),
            PrintJobResult::printed);
  EXPECT_EQ(slurp(got), expectedReport(data_, true, true, 0, 9));
  EXPECT_EQ(slurp(args), "\n");  // no options: lp answers with its request id
  // The sink can run the next job.
  EXPECT_EQ(runPrintJob(
                printer, [] { return false; }, data_, false, true, 1, 1),
            PrintJobResult::printed);
  // The script's ">" empties the file at each start, so this holds the second job alone.
  EXPECT_EQ(slurp(got), expectedReport(data_, false, true, 1, 1));
}

TEST_F(SystemPrinterTest, LpFailureIsReported) {
  fakeLp("/bin/cat > /dev/null\nexit 3");
  SystemPrinter printer("");
  EXPECT_EQ(runPrintJob(
                printer, [] { return false; }, data_, true, false, 0, 0),
            PrintJobResult::abandoned);
}

TEST_F(SystemPrinterTest, LpDyingEarlyAbandonsTheRunWithoutKillingUs) {
  // The exit status is 0, yet the job counts as abandoned because the report was not taken in
  // full.
  fakeLp("exit 0");  // never reads: the report (far more than a pipe holds) meets a closed pipe
  SystemPrinter printer("");
  EXPECT_EQ(runPrintJob(
                printer, [] { return false; }, data_, true, true, 0, 99),
            PrintJobResult::abandoned);
  // A SIGPIPE that was blocked during the write and left pending would strike as soon as it was
  // unblocked, so surviving the write is not proof enough.
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

// What lp says comes back through pipes: a refusal with its reason, a job that stopped midway
// without one, a job taken with its request id.
TEST_F(SystemPrinterTest, LpIsHeardThroughPipes) {
  // A failing exit with a reason on the error output is a refusal, whether or not the input was
  // read; without a reason it is abandoned. The script killed by its own signal did write a line,
  // but its message stays empty.
  const struct {
    const char* name;
    std::string body;
    PrintJobResult result;
    const char* message;
  } cases[] = {
      {"refused before reading",
       "echo 'lp: Destination \"office\" is not accepting jobs.' >&2\nexit 1",
       PrintJobResult::refused, "Destination \"office\" is not accepting jobs."},
      {"refused after reading",
       "/bin/cat > /dev/null\necho 'lp: Error - no default destination available.' >&2\nexit 1",
       PrintJobResult::refused, "Error - no default destination available."},
      {"killed midway", "/usr/bin/head -c 1000 > /dev/null\necho 'lp: partial' >&2\nkill -9 $$",
       PrintJobResult::abandoned, ""},
      {"failed without a word", "/bin/cat > /dev/null\nexit 2", PrintJobResult::abandoned, ""},
      {"taken", "/bin/cat > /dev/null\necho 'request id is office-12 (1 file(s))'",
       PrintJobResult::printed, "request id is office-12 (1 file(s))"},
  };
  for (const auto& c : cases) {
    fakeLp(c.body);
    SystemPrinter printer("");
    EXPECT_EQ(runPrintJob(
                  printer, [] { return false; }, data_, true, true, 0, 99),
              c.result)
        << c.name;
    EXPECT_EQ(printer.message(), c.message) << c.name;
  }
}

// A spooler that never answers leaves the caller free (send(0) returns at once) and stop()
// ends it.
TEST_F(SystemPrinterTest, HangingLpCanBeStopped) {
  // With exec, sleep is itself the process started as lp, so no child of a shell is left behind
  // holding the pipes.
  fakeLp("exec /bin/sleep 60");
  SystemPrinter printer("");
  ASSERT_TRUE(printer.ready());
  std::ostringstream report;
  printReport(report, data_, true, true, 0, 99);
  printer.start(report.str());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(printer.send(0), SinkState::sending);
  EXPECT_EQ(printer.send(50), SinkState::sending);
  const auto before = std::chrono::steady_clock::now();
  printer.stop();
  // Five seconds is far below the 60 the script sleeps, so passing means that stop() ended it and
  // did not wait for it.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  EXPECT_EQ(printer.send(0), SinkState::failed);
  EXPECT_FALSE(printer.isOpen());
}

TEST_F(SystemPrinterTest, MissingDeviceIsNotReadyAndNeverMadeAFile) {
  const std::string device = "/dev/tessaly-no-such-printer";
  ASSERT_FALSE(fs::exists(device));
  SystemPrinter printer(device);
  EXPECT_FALSE(printer.ready());
  // An open that creates missing files could leave an ordinary file in /dev when the user may
  // write there.
  EXPECT_FALSE(fs::exists(device));
  fs::remove(device);  // had it been made
  EXPECT_TRUE(isDevicePath("/dev/lp0"));
  // The path counts by where it leads, so the detour through ".." is still a device. "/device"
  // only shares its first letters with "/dev".
  EXPECT_TRUE(isDevicePath("/dev/../dev/usb/lp0"));
  EXPECT_FALSE(isDevicePath("/tmp/dev/lp0"));
  EXPECT_FALSE(isDevicePath("/device"));
}

TEST(SpoolerLine, IsOneCleanLine) {
  // The flag picks the last line with text or the first one. The "lp:" prefix and outer blanks go,
  // the bell and tab between two words become a single space, and 300 characters are cut to 160.
  const struct {
    std::string text;
    bool last;
    std::string line;
  } cases[] = {
      {"request id is a-1 (1 file(s))\n", false, "request id is a-1 (1 file(s))"},
      {"\n  lp: first\nlp: second  \n\n", true, "second"},
      {"\n  lp: first\nlp: second\n", false, "first"},
      {"lp: \x1b[31mred\x07\tbell\r\n", true, "[31mred bell"},
      {"", true, ""},
      {std::string(300, 'x'), true, std::string(160, 'x')},
  };
  for (const auto& c : cases) EXPECT_EQ(spoolerLine(c.text, c.last), c.line) << c.text;
}

}  // namespace
}  // namespace tessaly
