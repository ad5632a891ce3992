#include "app/toolkit_arguments.h"

namespace tessaly {

ToolkitArguments::ToolkitArguments(int argc, char* argv[]) {
  for (int i = 0; i < argc; ++i) strings_.emplace_back(argv[i]);
  if (strings_.empty()) strings_.emplace_back("zq481");
  strings_.emplace_back("--no-terminal-data-request");
  for (std::string& s : strings_) pointers_.push_back(s.data());
  count_ = int(pointers_.size());
  pointers_.push_back(nullptr);
}

}  // namespace tessaly
