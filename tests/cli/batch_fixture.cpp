/*
 * Gives each test a temporary folder that serves as the program's home, runs the program there
 * through a link, and prepares or inspects the files it works on. SetUp has to come first, since
 * every path is built on the folder's name; TearDown deletes the whole tree. A run starts a child
 * process and hands back its exit status and both output streams. Sample data leaves here as text
 * or as image bytes, so a test can compare the program's output with the library's own.
 */
#include "batch_fixture.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixtures/test_clock.h"

using namespace tessaly;

void BatchTest::SetUp() {
  char dir[] = "/tmp/zq481-cli-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  folder = dir;
  // The link's folder is the program's home: its .DEF and .INI are looked for here.
  ASSERT_EQ(symlink(ZQ481_PROGRAM, program().c_str()), 0);
  useQuickClock();
}

void BatchTest::TearDown() {
  // The variable belongs to the test process and outlasts the fixture, so a test that asked for
  // real time must not leave it unset for the next one.
  useQuickClock();
  std::filesystem::remove_all(folder);
}

void BatchTest::useRealClock() { unsetenv(fixtures::kTestClockVariable); }

void BatchTest::useQuickClock() {
  setenv(fixtures::kTestClockVariable, fixtures::quickClockRate().c_str(), 1);
}

BatchResult BatchTest::run(const std::vector<std::string>& args) const {
  return runProgram(program(), args);
}

BatchResult BatchTest::run(const std::vector<std::string>& args, const std::string& input) const {
  BatchProcess child;
  child.pipeInput = true;
  if (!child.start(program(), args)) return {-1, "", "not started"};
  // A job that refuses its arguments ends without reading: the input is then left unsent, and
  // the test goes on instead of dying of SIGPIPE.
  void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
  child.send(input);
  std::signal(SIGPIPE, previous);
  child.closeInput();
  child.finish(30000);
  return {child.status, child.out, child.err};
}

void BatchTest::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path(name), std::ios::binary);
  out << bytes;
}

std::string BatchTest::readFile(const std::string& name) const {
  std::ifstream in(path(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool BatchTest::exists(const std::string& name) const {
  return access(path(name).c_str(), F_OK) == 0;
}

bool BatchTest::waitForText(const std::string& name, const std::string& text, int timeoutMs) const {
  const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd < 0) return false;
  // The watch is set before the first look at the file: a change made between a look and the poll
  // then leaves an event waiting and cannot be missed.
  inotify_add_watch(fd, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool found = false;
  for (;;) {
    if ((found = readFile(name).find(text) != std::string::npos)) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, int(left)) > 0) {
      char events[4096];
      // What the events say does not matter, as the loop reads the file again. They are drained
      // because a leftover would make the next poll return at once.
      while (read(fd, events, sizeof events) > 0) {}
    }
  }
  close(fd);
  return found;
}

std::vector<std::string> BatchTest::hiddenFiles() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename();
    if (name.front() == '.') names.push_back(e.path().string());
  }
  return names;
}

namespace {

template <std::size_t N>
void setText(char (&field)[N], const std::string& text) {
  std::strncpy(field, text.c_str(), N - 1);
  field[N - 1] = '\0';
}

}  // namespace

// Traced for seed 2: the cloning channel gets 148.00000, the first tone delay 120, DTMF memory 3
// "1224", and channel 5 gets 145 + 2 + 5 = 152.12500 with busy lockout 0.
TKVEData BatchTest::sample(int seed) {
  TKVEData data;
  setText(data.commonData.cloningChannel.rxFrequency, std::to_string(146 + seed) + ".00000");
  data.commonData.firstToneDelay = int16_t(100 + 10 * seed);
  setText(data.commonData.dtmfMemory[3], "12" + std::to_string(seed) + "4");
  for (int n : {0, 5, 6}) {
    ChannelData& c = data.systemData.channel[n];
    setText(c.rxFrequency, std::to_string(145 + seed + n) + ".12500");
    setText(c.txFrequency, std::to_string(145 + seed + n) + ".12500");
    c.busyLockout = int16_t(seed % 2);
    c.scanMemory = 1;
  }
  return data;
}

void BatchTest::saveData(const std::string& name, const TKVEData& data) const {
  writeFile(name, data.toText());
}

// A failed build is recorded as a test failure, but the bytes are still returned.
std::string BatchTest::imageOf(const TKVEData& data) {
  RadioImage image;
  EXPECT_EQ(buildImage(&image, data.commonData, data.systemData), ImageResult::ok);
  return std::string(reinterpret_cast<const char*>(image.bytes), sizeof image.bytes);
}
