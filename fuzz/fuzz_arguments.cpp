// Any argument vector (the input's NUL-separated pieces after "zq481"): the start-up decision
// and the batch command line's parser never crash, and what the parser passes on to a job is
// valid: a port is COM1..COM4 or a path, a channel range lies within 0..99.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/start_arguments.h"

namespace {

constexpr std::size_t kMaxArguments = 24;

void checkPort(const tessaly::PortChoice& p) {
  using K = tessaly::PortChoice::Kind;
  if (p.kind == K::comNumber && (p.index < 0 || p.index > 3)) __builtin_trap();
  if (p.kind == K::device && p.path.find('/') == std::string::npos) __builtin_trap();
  if (p.kind == K::fromDefaults) __builtin_trap();  // only a given --port makes a choice
}

bool channel(int n) { return n >= 0 && n <= 99; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaly;
  std::vector<std::string> words{"zq481"};
  std::string word;
  for (std::size_t i = 0; i < size && words.size() < kMaxArguments; ++i) {
    if (data[i] != '\0') {
      word += char(data[i]);
      continue;
    }
    words.push_back(word);
    word.clear();
  }
  if (!word.empty() && words.size() < kMaxArguments) words.push_back(word);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  const int argc = int(words.size());

  for (const std::string& w : words) {
    int first = -1, last = -1;
    if (parseChannelRange(w, first, last) && (!channel(first) || !channel(last))) __builtin_trap();
    PortChoice p;
    if (parsePortChoice(w, p)) checkPort(p);
  }

  const StartArguments start = readStartArguments(argc, argv.data());
  if (start.kind == StartArguments::usage && start.error.empty()) __builtin_trap();
  if (start.kind != StartArguments::batch) return 0;
  std::ostringstream out, err;
  const BatchRequest r = parseBatchArguments(argc, argv.data(), out, err);
  if (!r.command) {
    if (r.status != 0 && r.status != 2) __builtin_trap();
    return 0;
  }
  for (const PortChoice& p : r.ports) checkPort(p);
  if (!channel(r.print.first) || !channel(r.print.last)) __builtin_trap();
  return 0;
}
