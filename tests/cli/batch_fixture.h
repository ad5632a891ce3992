#pragma once
// A home folder for the program (a link to it, its settings and defaults files) and the files
// the jobs work on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_process.h"
#include "data/kve_data.h"
#include "image/radio_image.h"

class BatchTest : public ::testing::Test {
 protected:
  // The jobs run on the quick clock (fixtures/test_clock.h) unless a test asks for real time.
  void SetUp() override;
  void TearDown() override;
  static void useRealClock();
  static void useQuickClock();

  std::string path(const std::string& name) const { return folder + "/" + name; }
  BatchResult run(const std::vector<std::string>& args) const;
  // The same with input on standard input.
  BatchResult run(const std::vector<std::string>& args, const std::string& input) const;
  std::string program() const { return path("zq481"); }

  void writeFile(const std::string& name, const std::string& bytes) const;
  std::string readFile(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Waits until the file holds text, woken by the folder's changes; false at the deadline.
  bool waitForText(const std::string& name, const std::string& text, int timeoutMs) const;
  // The hidden temporary files a save makes beside its target (".NAME.xxxxxx").
  std::vector<std::string> hiddenFiles() const;

  // A configuration with the cloning channel and channels 0, 5 and 6 set up; seed varies it.
  static tessaly::TKVEData sample(int seed);
  void saveData(const std::string& name, const tessaly::TKVEData& data) const;
  static std::string imageOf(const tessaly::TKVEData& data);

  std::string folder;
};
