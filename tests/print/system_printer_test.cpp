/*
 * Sends print jobs through a printer that writes either to a given path or to the lp command, and
 * checks what arrives and which result comes back. Each test has a temporary folder for its
 * output; the lp tests point PATH into it, mostly at a small script standing in for lp. The
 * expected text comes from calling the report writer directly with the same data and range, so
 * these tests judge delivery and not layout.
 */
#include "report/system_printer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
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
    char name[] = "/tmp/tessaly-print-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    if (const char* p = std::getenv("PATH")) savedPath_ = p;
    data_.fileName = "RADIO.DAT";
  }
  void TearDown() override {
    // The environment is shared by the whole process, so a PATH left changed would reach the next
    // test.
    setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(dir_);
  }

  // A stand-in for lp on a PATH of its own: it runs the given shell body.
  void fakeLp(const std::string& body) {
    // PATH will hold this folder alone, so a body must name outside programs in full, such as
    // /bin/cat; echo, exec and exit are built into the shell.
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    // The unnamed stream closes at the end of this statement; a script still open for writing
    // could not be executed.
    std::ofstream(bin / "lp") << "#!/bin/sh\n" << body << "\n";
    fs::permissions(bin / "lp", fs::perms::owner_all);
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
  // The callback would refuse a retry, so a printed result shows that the first attempt worked.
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
        // The first answer changes nothing, so the retry fails and asks again; the second makes
        // the folder, and the next try succeeds with asked at 2.
        if (++asked == 2) fs::create_directories(prn.parent_path());
        return true;
      },
      data_, true, false, 0, 0);
  EXPECT_EQ(result, PrintJobResult::printed);
  EXPECT_EQ(asked, 2);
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
  // The printer must not create the missing folder itself.
  EXPECT_FALSE(fs::exists(prn.parent_path()));
}

TEST_F(SystemPrinterTest, FifoWithoutReaderIsNotReadyInsteadOfHanging) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  SystemPrinter printer(fifo.string());
  // A plain blocking open for writing would wait here until some reader came.
  EXPECT_FALSE(printer.ready());
  EXPECT_FALSE(printer.isOpen());
}

TEST_F(SystemPrinterTest, NoLpOnPathIsNotReady) {
  setenv("PATH", (dir_ / "empty").c_str(), 1);
  SystemPrinter printer("");
  EXPECT_FALSE(printer.ready());
  EXPECT_FALSE(printer.isOpen());
  EXPECT_TRUE(printer.close());
}

TEST_F(SystemPrinterTest, LpReceivesTheReportOnItsInput) {
  const fs::path got = dir_ / "got.txt";
  const fs::path args = dir_ / "args.txt";
  // exec puts cat in the shell's place, so cat's exit status becomes lp's.
  fakeLp("echo \"$@\" > '" + args.string() + "'\nexec /bin/cat > '" + got.string() + "'");
  SystemPrinter printer("");
  EXPECT_EQ(runPrintJob(
                printer, [] { return false; }, data_, true, true, 0, 9),
            PrintJobResult::printed);
  EXPECT_EQ(slurp(got), expectedReport(data_, true, true, 0, 9));
  EXPECT_EQ(slurp(args), "-s\n");
  // The sink can run the next job.
  EXPECT_EQ(runPrintJob(
                printer, [] { return false; }, data_, false, true, 1, 1),
            PrintJobResult::printed);
  // The script's > empties the file on each run, so only the second report is left.
  EXPECT_EQ(slurp(got), expectedReport(data_, false, true, 1, 1));
}

TEST_F(SystemPrinterTest, LpFailureIsReported) {
  // The script reads all its input before failing, so only the exit status can reveal the failure.
  fakeLp("/bin/cat > /dev/null\nexit 3");
  SystemPrinter printer("");
  EXPECT_EQ(runPrintJob(
                printer, [] { return false; }, data_, true, false, 0, 0),
            PrintJobResult::abandoned);
}

TEST_F(SystemPrinterTest, LpDyingEarlyAbandonsTheRunWithoutKillingUs) {
  fakeLp("exit 0");  // never reads: the report (far more than a pipe holds) meets a closed pipe
  SystemPrinter printer("");
  EXPECT_EQ(runPrintJob(
                printer, [] { return false; }, data_, true, true, 0, 99),
            PrintJobResult::abandoned);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE that was blocked during the write and left pending would strike once unblocked, so
  // none may remain.
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

}  // namespace
}  // namespace tessaly
