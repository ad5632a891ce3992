// Several radios at once from the command line (zq481 write FILE --port COM1 --port COM2 ...)
// against zq481-radio --pace: the whole job should take no longer than one radio's transfer
// needs on a 9600-baud wire, and a radio with a fault should fail alone. A round of the
// production line (write --roster, four units on four ports) should cost next to nothing more.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/kve_data.h"
#include "image/radio_image.h"
#include "radio_process/radio_process.h"
#include "wire_time.h"

// Measures how one run of the zq481 program serves several simulated radios at the same time. main
// prepares a temporary directory with the configuration file and works out the memory image it
// should produce, then runs the measurements in turn. A measurement starts its own Fleet, which
// also writes the zq481.INI that ties COM names to radios, runs the program to its end and judges
// the exit status and the files left behind. Paths are built from the shared home, so that must be
// set first.
extern char** environ;

using namespace tessaly;

namespace {

constexpr double kWriteWire = wire::kWrite;
constexpr double kReadWire = wire::kRead;
constexpr double kRatioTarget = 1.05;
constexpr double kRoundTarget = 1.02;

std::string home;

std::string at(const std::string& name) { return home + "/" + name; }

// A file that cannot be opened gives an empty string, so a record that was never written counts as
// zero lines.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the program with its table on the given file; its exit status, or -1.
int runProgram(const std::vector<std::string>& args, const std::string& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With no input to read, a question from the program meets end of file instead of holding up the
  // benchmark.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string program = at("zq481");
  // The pointers lead into program and args, which both outlive the spawn. posix_spawn wants
  // non-const char*, hence the casts, and the list must end with a null pointer.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns the error number itself, and pid means something only when that is 0.
  const int r = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (r != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait, so it is repeated until the child has been collected.
  while (waitpid(pid, &status, 0) < 0) {}
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The simulated radios of one measurement and their memory files, index for index: radios[0] keeps
// its memory in images[0] and is COM1. The radios are held by pointer so that the vector can grow
// without moving them.
struct Fleet {
  std::vector<std::unique_ptr<TRadioProcess>> radios;
  std::vector<std::string> images;

  // n paced radios on COM1..COMn; faultAt gets a block that is refused three times.
  bool start(int n, int faultAt) {
    std::string ini;
    for (int i = 0; i < n; i++) {
      images.push_back(at("radio" + std::to_string(i) + ".bin"));
      // The same names return in every measurement, so a correct memory left by the one before
      // could otherwise pass for this one's result.
      std::remove(images.back().c_str());
      radios.push_back(std::make_unique<TRadioProcess>(ZQ481_RADIO));
      std::vector<std::string> args = {"--pace", "--image", images.back(), "--log", "/dev/null"};
      if (i == faultAt) args.insert(args.end(), {"--fault", "nak:0x0400:3"});
      if (!radios.back()->start(args)) return false;
      ini += "COM" + std::to_string(i + 1) + "=" + radios.back()->devicePath() + "\n";
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program is started. It replaces the former fleet's file, whose device paths no longer apply.
    std::ofstream(at("zq481.INI")) << ini;
    return true;
  }

  // The names must match those start wrote to the INI: n = 2 gives --port COM1 --port COM2.
  static std::vector<std::string> ports(int n) {
    std::vector<std::string> args;
    for (int i = 0; i < n; i++) args.insert(args.end(), {"--port", "COM" + std::to_string(i + 1)});
    return args;
  }
};

// Seconds on the steady clock, which a change of the system time does not disturb; only
// differences mean anything.
double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Writes n radios at once; true when every memory is right and the time met the target.
bool measureWrite(int n, const std::string& expected) {
  Fleet fleet;
  // No index equals -1, so no radio gets a fault.
  if (!fleet.start(n, -1)) return false;
  std::vector<std::string> args = {"write", at("fleet.dat")};
  for (const auto& a : Fleet::ports(n)) args.push_back(a);
  // The radios are already running here, so the figure holds the program's start, transfers and
  // exit but not theirs.
  const double start = now();
  const int status = runProgram(args, at("table.txt"));
  const double elapsed = now() - start;
  int right = 0;
  // The first 0x30 bytes are left out on both sides, so a difference there does not count against
  // a radio.
  for (const auto& image : fleet.images)
    if (slurp(image).substr(0x30) == expected.substr(0x30)) right++;
  // Four radios served one after another would come to a ratio near 4; only transfers that overlap
  // can stay under the target.
  const double ratio = elapsed / kWriteWire;
  const bool met = status == 0 && right == n && ratio <= kRatioTarget;
  std::printf(
      "write x%d  elapsed %.3f s, one write's wire time %.3f s, ratio %.4f (target <= %.2f), "
      "%d of %d memories right%s\n",
      n, elapsed, kWriteWire, ratio, kRatioTarget, right, n, met ? "  ok" : "  MISSED");
  return met;
}

// Reads n radios at once, with {port} in the output name giving each port its own file, such as
// out-COM1.dat. Only the presence of the files is checked, not their contents. main calls this
// once in a fresh directory, so the files cannot be left over from an earlier read.
bool measureRead(int n) {
  Fleet fleet;
  if (!fleet.start(n, -1)) return false;
  std::vector<std::string> args = {"read", at("out-{port}.dat")};
  for (const auto& a : Fleet::ports(n)) args.push_back(a);
  const double start = now();
  const int status = runProgram(args, at("table.txt"));
  const double elapsed = now() - start;
  int saved = 0;
  for (int i = 0; i < n; i++)
    if (std::filesystem::exists(at("out-COM" + std::to_string(i + 1) + ".dat"))) saved++;
  const double ratio = elapsed / kReadWire;
  const bool met = status == 0 && saved == n && ratio <= kRatioTarget;
  std::printf(
      "read x%d   elapsed %.3f s, one read's wire time %.3f s, ratio %.4f (target <= %.2f), "
      "%d of %d files saved%s\n",
      n, elapsed, kReadWire, ratio, kRatioTarget, saved, n, met ? "  ok" : "  MISSED");
  return met;
}

// One round of a roster on four ports: each radio gets the base with its own paging ID, and the
// record its line. No operator input: the roster ends with the round.
bool measureRound(const tessaly::TKVEData& base) {
  Fleet fleet;
  if (!fleet.start(4, -1)) return false;
  std::ofstream(at("units.csv")) << "unit,paging_id_code\nTruck 1,101\nTruck 2,102\nTruck 3,103\n"
                                    "Truck 4,104\n";
  // Without this, lines from an earlier record could be counted below.
  std::remove(at("record.csv").c_str());
  std::vector<std::string> args = {"write",         at("fleet.dat"), "--roster",
                                   at("units.csv"), "--record",      at("record.csv")};
  for (const auto& a : Fleet::ports(4)) args.push_back(a);
  const double start = now();
  const int status = runProgram(args, at("table.txt"));
  const double elapsed = now() - start;
  int right = 0;
  for (int i = 0; i < 4; i++) {
    tessaly::TKVEData unit = base;
    // Radio 0 expects 101, the ID of Truck 1, and radio 3 expects 104: the roster's units must go
    // to the ports in order. The other fields stay as in base.
    std::snprintf(unit.commonData.pagingIdCode, sizeof unit.commonData.pagingIdCode, "10%d", i + 1);
    tessaly::RadioImage image;
    if (tessaly::buildImage(&image, unit.commonData, unit.systemData) != tessaly::ImageResult::ok)
      return false;
    const std::string expected(reinterpret_cast<const char*>(image.bytes), sizeof image.bytes);
    if (slurp(fleet.images[std::size_t(i)]).substr(0x30) == expected.substr(0x30)) right++;
  }
  const std::string record = slurp(at("record.csv"));
  int lines = 0;
  // The four units and one line more make 5, and the report prints one less, so that it shows the
  // units.
  for (char c : record) lines += c == '\n';
  const double ratio = elapsed / kWriteWire;
  const bool met = status == 0 && right == 4 && lines == 5 && ratio <= kRoundTarget;
  std::printf(
      "roster round x4  elapsed %.3f s, one write's wire time %.3f s, ratio %.4f (target <= %.2f), "
      "%d of 4 memories right, %d record lines%s\n",
      elapsed, kWriteWire, ratio, kRoundTarget, right, lines - 1, met ? "  ok" : "  MISSED");
  return met;
}

// Four radios, the third refuses a block: it fails alone, the others are written.
bool measureFault(const std::string& expected) {
  Fleet fleet;
  if (!fleet.start(4, 2)) return false;
  std::vector<std::string> args = {"write", at("fleet.dat")};
  for (const auto& a : Fleet::ports(4)) args.push_back(a);
  const int status = runProgram(args, at("table.txt"));
  std::vector<bool> right;
  for (const auto& image : fleet.images)
    right.push_back(slurp(image).substr(0x30) == expected.substr(0x30));
  // Success here needs exit status 1 and a wrong memory at index 2, which is COM3; if that radio
  // came out right, the fault did not work and the test misses. Time is not judged.
  const bool met = status == 1 && right[0] && right[1] && !right[2] && right[3];
  std::printf("write x4, COM3 refuses block 0400: exit %d, written:%s%s%s%s%s\n", status,
              right[0] ? " COM1" : "", right[1] ? " COM2" : "", right[2] ? " COM3" : "",
              right[3] ? " COM4" : "", met ? "  ok (fails alone)" : "  MISSED");
  // The program's own table, shown for the reader; nothing in it is checked.
  std::fputs(slurp(at("table.txt")).c_str(), stdout);
  return met;
}

}  // namespace

int main() {
  // mkdtemp puts the real name in place of the X's, so this must be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/zq481-fleet-XXXXXX";
  if (!mkdtemp(dir)) return 2;
  home = dir;
  // The program is started through this link, so its path lies in the same directory as the
  // zq481.INI that Fleet::start writes.
  if (symlink(ZQ481_PROGRAM, at("zq481").c_str()) != 0) return 2;

  tessaly::TKVEData config;
  std::strcpy(config.commonData.cloningChannel.rxFrequency, "150.00000");
  // Channel 0 gets 140.00000 and channel 99 gets 152.37500: nine characters and the terminating
  // null fill the 10 bytes exactly.
  for (int i = 0; i < 100; ++i) {
    std::snprintf(config.systemData.channel[i].rxFrequency, 10, "%09.5f", 140.0 + i * 0.125);
    std::snprintf(config.systemData.channel[i].txFrequency, 10, "%09.5f", 140.0 + i * 0.125);
  }
  config.directory = home;
  if (config.write(at("fleet.dat")) != 1) return 2;
  // Built here from the same data as fleet.dat, so the radios' memories are compared with an image
  // that did not pass through the program run.
  tessaly::RadioImage image;
  if (tessaly::buildImage(&image, config.commonData, config.systemData) != tessaly::ImageResult::ok)
    return 2;
  const std::string expected(reinterpret_cast<const char*>(image.bytes), sizeof image.bytes);

  std::printf("bench_fleet: radios at once at 9600 baud, each on its own simulated line\n");
  bool met = measureWrite(2, expected);
  // The measurement stands left of && so that it runs even when an earlier one has missed.
  met = measureWrite(4, expected) && met;
  met = measureRead(4) && met;
  met = measureRound(config) && met;
  met = measureFault(expected) && met;

  std::filesystem::remove_all(home);
  // 0 means that all targets were met and 1 that something missed; 2, above, means that the setup
  // failed.
  return met ? 0 : 1;
}
