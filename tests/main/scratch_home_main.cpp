// The main of every test program: it runs in a home of its own, made for this process and
// removed after it, so no test reads or writes the backups and settings of whoever runs it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string makeScratchHome() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessaly-home-XXXXXX";
  if (!mkdtemp(pattern.data())) return "";
  const std::pair<const char*, const char*> places[] = {{"XDG_CONFIG_HOME", "/.config"},
                                                        {"XDG_DATA_HOME", "/.local/share"},
                                                        {"XDG_STATE_HOME", "/.local/state"},
                                                        {"XDG_CACHE_HOME", "/.cache"},
                                                        {"XDG_RUNTIME_DIR", "/run"}};
  setenv("HOME", pattern.c_str(), 1);
  for (const auto& [name, below] : places) {
    const std::string dir = pattern + below;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    chmod(dir.c_str(), 0700);
    setenv(name, dir.c_str(), 1);
  }
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string home = makeScratchHome();
  if (home.empty()) {
    std::perror("tessaly tests: no scratch home");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return result;
}
