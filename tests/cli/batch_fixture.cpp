#include "batch_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace tessaly;

void BatchTest::SetUp() {
  char dir[] = "/tmp/zq481-cli-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  folder = dir;
  // The link's folder is the program's home: its .DEF and .INI are looked for here.
  ASSERT_EQ(symlink(ZQ481_PROGRAM, program().c_str()), 0);
}

void BatchTest::TearDown() { std::filesystem::remove_all(folder); }

BatchResult BatchTest::run(const std::vector<std::string>& args) const {
  return runProgram(program(), args);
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

namespace {

template <std::size_t N>
void setText(char (&field)[N], const std::string& text) {
  std::strncpy(field, text.c_str(), N - 1);
  field[N - 1] = '\0';
}

}  // namespace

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

std::string BatchTest::imageOf(const TKVEData& data) {
  RadioImage image;
  EXPECT_EQ(buildImage(&image, data.commonData, data.systemData), ImageResult::ok);
  return std::string(reinterpret_cast<const char*>(image.bytes), sizeof image.bytes);
}
