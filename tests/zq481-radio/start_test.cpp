// zq481-radio as a user starts it: what it refuses before it makes its device, and a radio that
// never acknowledges a block it could not keep.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "radio_process/radio_process.h"

// Handed to posix_spawn, so the simulator runs in the environment of the test.
extern char** environ;

namespace {

// status is the raw value from waitpid, to be read with WIFEXITED and WEXITSTATUS. It stays -1
// when nothing was started.
struct Ended {
  int status{-1};
  std::string out, err;
};

// Runs the simulator to its end. One that makes its device instead (its path on standard
// output) is stopped, and its status tells.
Ended runRadio(const std::vector<std::string>& args) {
  std::vector<std::string> words{ZQ481_RADIO};
  words.insert(words.end(), args.begin(), args.end());
  // argv points into the strings of words, so words must be complete before the pointers are taken
  // and must not change until the spawn.
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its write ends: while it holds one, read never reports the end of
  // the output and the loop below would not finish.
  close(out[1]);
  close(err[1]);

  Ended run;
  // Both pipes are watched together, because a child blocked on a full error pipe would never end
  // if only its standard output were being read.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* text[2] = {&run.out, &run.err};
  for (int open = 2; spawned == 0 && open > 0;) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; i++) {
      // A closed pipe may be reported as POLLHUP without POLLIN, so any event leads to a read,
      // which then returns 0.
      if (fds[i].fd < 0 || !fds[i].revents) continue;
      char buffer[512];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        // poll skips entries with a negative descriptor, so the finished pipe no longer wakes the
        // loop.
        fds[i].fd = -1;
        open--;
        continue;
      }
      text[i]->append(buffer, std::size_t(n));
      // Tests the text gathered so far, so a path that arrives in pieces is still recognised. The
      // child is not reaped until after the loop, so pid cannot have passed to another process.
      if (i == 0 && run.out.rfind("/dev/", 0) == 0) kill(pid, SIGTERM);
    }
  }
  // Closes what the loop left open, after a failed spawn or a failed poll.
  for (const pollfd& p : fds)
    if (p.fd >= 0) close(p.fd);
  if (spawned == 0) waitpid(pid, &run.status, 0);
  return run;
}

// Gives each test a new folder of its own and removes it with its contents afterwards, also when
// the test failed.
class Scratch : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char dir[] = "/tmp/zq481-radio-start-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    folder = dir;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string folder;
};

}  // namespace

TEST(RadioStart, VersionIsShown) {
  const Ended run = runRadio({"--version"});
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  // rfind with position 0 can only match at the start, which makes it a prefix test.
  EXPECT_EQ(run.out.rfind("zq481-radio ", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST_F(Scratch, WhatCannotBeUsedIsRefusedBeforeTheDeviceIsMade) {
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // simulator looks at it.
  std::ofstream(folder + "/notes.txt") << "not a folder";
  std::ofstream(folder + "/short.bin") << "12345";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--image", folder}, folder + ": is a directory"},
      {{"--image", "/dev/null"}, "/dev/null: is not a regular file"},
      {{"--image", folder + "/short.bin"}, folder + "/short.bin: 5 bytes, a radio image has 2048"},
      {{"--image", folder + "/none/radio.bin"},
       folder + "/none/radio.bin: cannot be written (No such file or directory)"},
      {{"--image", folder + "/notes.txt/radio.bin"},
       folder + "/notes.txt/radio.bin: Not a directory"},
      {{"--fault", "nak:0x105"},
       "bad fault 'nak:0x105': '0x105' is not a block address (0x0000 to 0x07F0, a multiple of "
       "0x10)"},
      {{"--fault", "nack:0x100"},
       "bad fault 'nack:0x100': unknown kind 'nack' (nak, silent, short, late, stray or corrupt)"},
      {{"--fault", "silent:0x100:0"},
       "bad fault 'silent:0x100:0': '0' is not a count of requests (1 to 1000000)"},
      {{"--fault", "nak:0x100:1:500"}, "bad fault 'nak:0x100:1:500': nak takes no ARG"},
      {{"--fault", "late:0x100:1:soon"},
       "bad fault 'late:0x100:1:soon': 'soon' is not a delay in ms (1 to 60000)"},
      {{"--fault", "stray"}, "bad fault 'stray': not KIND:ADDR[:COUNT[:ARG]]"},
  };
  for (const auto& c : cases) {
    const Ended run = runRadio(c.args);
    ASSERT_TRUE(WIFEXITED(run.status)) << c.message;
    EXPECT_EQ(WEXITSTATUS(run.status), 2) << c.message;
    EXPECT_EQ(run.err, "zq481-radio: " + c.message + "\n");
    // An empty standard output shows that no device path was printed, so the refusal came first.
    EXPECT_EQ(run.out, "");
  }
  // The missing parent folder must not have been created by the attempt.
  EXPECT_FALSE(std::filesystem::exists(folder + "/none"));
}

// A file size limit makes the first save fail: the write is answered NAK, never ACK.
TEST_F(Scratch, ABlockThatCannotBeSavedIsNotAcknowledged) {
  const std::string image = folder + "/radio.bin";
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  // The first save writes all 2048 bytes, so a limit of 1024 keeps it from completing. Only the
  // soft limit is lowered, which lets the test raise it again.
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // An ignored signal stays ignored across exec: the radio's write fails instead of killing it.
  const sighandler_t xfsz = signal(SIGXFSZ, SIG_IGN);
  tessaly::TRadioProcess radio{ZQ481_RADIO};
  const bool started = radio.start({"--image", image, "--log", "/dev/null"});
  // The child has inherited the limit and the ignored signal by now. Both are restored before the
  // assertion, so a failed start does not leave them in force for later tests.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, xfsz);
  ASSERT_TRUE(started);

  const int fd = open(radio.devicePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  termios tio{};
  ASSERT_EQ(tcgetattr(fd, &tio), 0);
  // In raw mode the terminal passes the bytes unchanged; otherwise it could echo them or translate
  // CR.
  cfmakeraw(&tio);
  ASSERT_EQ(tcsetattr(fd, TCSANOW, &tio), 0);
  // Sends a request and returns the first byte that comes back, or -1, which no byte can equal,
  // when none arrives within five seconds.
  auto answer = [fd](const std::string& request) {
    EXPECT_EQ(write(fd, request.data(), request.size()), ssize_t(request.size()));
    pollfd p{fd, POLLIN, 0};
    std::uint8_t byte = 0;
    if (poll(&p, 1, 5000) != 1 || read(fd, &byte, 1) != 1) return -1;
    return int(byte);
  };
  EXPECT_EQ(answer("\x18"), 0x06);
  EXPECT_EQ(answer("\x01"
                   "130030" +
                   std::string(32, 'F') + "18\r"),
            0x15);
  close(fd);
  // The radio has ended before the file is examined, so no later save can change the result.
  radio.stop();

  struct stat st {};
  // A missing file and an incomplete one both show that the image was not saved.
  EXPECT_TRUE(stat(image.c_str(), &st) != 0 || st.st_size < 2048);
}
