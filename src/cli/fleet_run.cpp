/*
 * Runs one job per port, each on a thread of its own, and folds their statuses into one. The
 * threads share the board, which they address by port index, and a status vector in which each
 * writes only its own element. The results are read after the joins, when no thread can still
 * write them.
 */
#include "cli/fleet_run.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <thread>

#include "cli/batch_status.h"
#include "cli/fleet_board.h"
#include "cli/interrupt_catcher.h"
#include "cli/progress_meter.h"

namespace tessaly {
namespace {

int terminalWidth(int fd) {
  winsize size{};
  return ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

}  // namespace

int runFleet(const std::vector<std::string>& labels,
             const std::function<int(std::size_t, TransferProgress&)>& job, FleetTable table,
             JsonDocument* document) {
  const bool terminal = drawsInPlace(STDERR_FILENO);
  FleetBoard board(stderr, terminal, labels, terminal ? terminalWidth(STDERR_FILENO) : 80);
  // Failed until the job says otherwise, so a port whose thread never started counts as a failure.
  std::vector<int> status(labels.size(), batchFailed);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < labels.size(); i++) {
    // i is copied, since the loop moves on while the thread runs; what is captured by reference
    // outlives the threads, which are joined below.
    auto run = [&board, &status, &job, i] {
      ScopedReportSink sink([&board, i](const std::string& text) { board.message(i, text); });
      const auto start = std::chrono::steady_clock::now();
      status[i] = job(i, board.progress(i));
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      board.done(i, status[i], took.count());
    };
    try {
      threads.emplace_back(run);
    } catch (const std::system_error& e) {
      board.message(i, std::string("cannot start: ") + e.what());
      board.done(i, batchFailed, 0);
    }
  }
  for (std::thread& t : threads) t.join();
  bool printed = true;
  if (table == FleetTable::text) board.printTable(stdout);
  if (table == FleetTable::json && document) *document = board.tableJson();
  if (table == FleetTable::json && !document) printed = printJson(board.tableJson());

  // An interrupt outranks a failure: batchOk, batchFailed and batchInterrupted together give
  // batchInterrupted.
  bool failed = false, interrupted = InterruptCatcher::interrupted();
  for (int s : status) {
    interrupted = interrupted || s == batchInterrupted;
    failed = failed || s != batchOk;
  }
  return interrupted ? batchInterrupted : failed || !printed ? batchFailed : batchOk;
}

}  // namespace tessaly
