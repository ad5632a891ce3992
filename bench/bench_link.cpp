// Full read and full write against zq481-radio --pace: how close the link
// comes to the time the bytes need on a 9600-baud wire, and what it costs
// in CPU while it waits. Then the batch write with its read-back verify,
// without and with the exchange log, against the wire time of both passes.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cli/progress_meter.h"
#include "cli/radio_transfer.h"
#include "image/image_compare.h"
#include "link/clone_frame.h"
#include "link/clone_link.h"
#include "link/exchange_log.h"
#include "link/logging_port.h"
#include "platform/log_file.h"
#include "platform/port_survey.h"
#include "platform/serial_driver.h"
#include "platform/tick_clock.h"
#include "wire_time.h"
#include "radio_process/radio_process.h"

using namespace tessaly;

namespace {

// Times the link code inside this process against a paced radio simulator, first block by block
// through TCloneLink and then through RadioTransfer with its read-back. main starts one radio that
// serves the whole run, and measure wraps each transfer, setting its elapsed time and CPU use
// against the targets. The transfers use the same serial port one after another, so each must
// leave it closed for the next.
constexpr double kRatioTarget = 1.03;
constexpr double kVerifyRatioTarget = 1.02;
constexpr double kCpuTarget = 0.05;

// User and system time of this process alone. The radio runs as a process of its own, so its work
// is not counted.
double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs one transfer; prints its figures; true when it met both targets.
bool measure(const char* name, double wireLimit, const std::function<bool()>& transfer,
             double ratioTarget = kRatioTarget) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = cpuSeconds();
  const bool ok = transfer();
  const double cpu = cpuSeconds() - cpuStart;
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const double ratio = elapsed / wireLimit;
  const double share = cpu / elapsed;
  // A transfer that fails early can show a fine ratio, so its own result must be good as well.
  const bool met = ok && ratio <= ratioTarget && share <= kCpuTarget;
  std::printf(
      "%-13s elapsed %.3f s, wire-time limit %.3f s, ratio %.4f (target <= %.2f), "
      "CPU %.3f s = %.2f %% (target <= %.0f %%)%s\n",
      name, elapsed, wireLimit, ratio, ratioTarget, cpu, 100 * share, 100 * kCpuTarget,
      !ok   ? "  TRANSFER FAILED"
      : met ? "  ok"
            : "  MISSED");
  return met;
}

}  // namespace

int main() {
  char dir[] = "/tmp/zq481-bench-XXXXXX";
  if (!mkdtemp(dir)) return 2;
  const std::string image = std::string(dir) + "/radio.bin";
  std::vector<std::uint8_t> memory(kImageSize);
  // i * 13 alone repeats every 256 bytes; i / 256 shifts each such page by one. Address 0 holds 0
  // and address 256 holds 1, so a block taken from the wrong page shows up in the comparison.
  for (int i = 0; i < kImageSize; i++) memory[std::size_t(i)] = std::uint8_t(i * 13 + i / 256);
  std::ofstream(image, std::ios::binary)
      .write(reinterpret_cast<const char*>(memory.data()), kImageSize);

  TRadioProcess radio{ZQ481_RADIO};
  if (!radio.start({"--pace", "--image", image, "--log", "/dev/null"})) {
    std::fprintf(stderr, "bench_link: cannot start %s\n", ZQ481_RADIO);
    return 2;
  }
  TSerialDriver port;
  port.comSaveVectors({radio.devicePath(), "", "", ""});
  TTickClock clock;
  TCloneLink link{port, clock};

  std::vector<std::uint8_t> read(kImageSize);

  // What the start of a transfer costs before the handshake: the open, with its look for
  // another program on the line, and that look alone.
  constexpr int kOpens = 20;
  // Mean time of one call in milliseconds over kOpens calls, since a single one is too short to
  // judge by.
  auto perCall = [](const std::function<void()>& call) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kOpens; i++) call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count() /
           kOpens;
  };
  // open gives 0 on success, and only then is there something to close.
  const double openMs = perCall([&] {
    if (port.open(1, 9600, 0, 8, 1) == 0) port.close();
  });
  const double lookMs = perCall([&] { portHolders("", radio.devicePath()); });
  std::printf(
      "port open     %.2f ms per open and close, of which %.2f ms the look for another "
      "program on the line\n",
      openMs, lookMs);

  std::printf("bench_link: %d-block read and %d-block write at 9600 baud against %s\n",
              wire::kReadBlocks, wire::kWriteBlocks, radio.devicePath().c_str());
  // The handshake comes before the first block, and ok stops the loop at the first failure.
  // linkClose runs either way, so that the next measurement finds the port free. The bytes are
  // compared with the file the radio was started on.
  bool met = measure("read", wire::kRead, [&] {
    bool ok = link.linkOpen(0) && link.handshake() == 1;
    for (int a = 0; ok && a < kImageSize; a += kBlockSize)
      ok = link.readBlock(std::uint16_t(a), read.data() + a) == 1;
    ok = ok && link.confirmQuiet() == 1;
    link.linkClose();
    return ok && read == memory;
  });

  // The memory back to front, so that the write carries other data than the radio was started
  // with.
  std::vector<std::uint8_t> written(memory.rbegin(), memory.rend());
  // measure stands left of && so that the write is timed even after a missed read. Success rests
  // on the radio's answer to each block; the memory is not read back here.
  met = measure("write", wire::kWrite,
                [&] {
                  bool ok = link.linkOpen(0) && link.handshake() == 1;
                  for (int a = kFirstWriteAddress; ok && a < kImageSize; a += kBlockSize)
                    ok = link.writeBlock(std::uint16_t(a), written.data() + a) == 1;
                  link.linkClose();
                  return ok;
                }) &&
        met;

  // zq481 write --verify: the write, a second handshake on the open port, the whole read-back.
  std::FILE* quiet = std::fopen("/dev/null", "w");
  // Progress goes to /dev/null, so that a terminal's speed has no part in the figures. The stream
  // must stay open until the last transfer is over.
  tessaly::ProgressMeter meter{quiet, false};
  tessaly::RadioImage next;
  for (int i = 0; i < kImageSize; i++) next.bytes[i] = std::uint8_t(i * 5 + 3);
  // Takes the port as a parameter so that the same job runs on the bare port and on the logging
  // one, and the two rows differ only by the log. It succeeds only if the transfer is done and the
  // blocks read back match those in next.
  auto writeAndVerify = [&](TBytePort& through) {
    tessaly::RadioTransfer transfer{through, clock, meter, [] { return false; }};
    tessaly::RadioImage back;
    return transfer.writeRadio(0, next, &back) == tessaly::TransferResult::done &&
           tessaly::compareWrittenBlocks(next, back).matches();
  };
  // kWrite and kRead each include a handshake, so the sum covers the second one before the
  // read-back.
  met = measure(
            "write+verify", wire::kWrite + wire::kRead, [&] { return writeAndVerify(port); },
            kVerifyRatioTarget) &&
        met;

  const std::string logPath = std::string(dir) + "/pc.log";
  TLogFile logFile;
  std::string error;
  if (!logFile.open(logPath, error)) return 2;
  // The log hands its lines to logFile by reference, so logFile is declared first and outlives it.
  TExchangeLog log{[&logFile](const std::string& line) { logFile.writeLine(line); }};
  TLoggingPort logged{port, log, radio.devicePath()};
  met = measure(
            "  with --log", wire::kWrite + wire::kRead, [&] { return writeAndVerify(logged); },
            kVerifyRatioTarget) &&
        met;
  std::fclose(quiet);
  std::remove(logPath.c_str());

  // The radio stops before its image file is removed, and both files must be gone before rmdir,
  // which takes only an empty directory.
  radio.stop();
  std::remove(image.c_str());
  ::rmdir(dir);
  return met ? 0 : 1;
}
