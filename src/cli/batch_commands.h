#pragma once
// The batch commands: one row each, from which the names, the help and the dispatch come.
#include <optional>
#include <vector>

#include "cli/batch.h"
#include "cli/batch_environment.h"

namespace CLI {
class App;
}

namespace tessaly {

// What a job may need besides its arguments. The environment (defaults and settings files) is
// loaded when a job first asks for it, so that the jobs on files alone never read it.
class BatchContext {
 public:
  explicit BatchContext(const char* argv0) : argv0_(argv0) {}
  BatchContext(const BatchContext&) = delete;
  BatchContext& operator=(const BatchContext&) = delete;

  const BatchEnvironment& environment();

 private:
  const char* argv0_;
  std::optional<BatchEnvironment> environment_;
};

struct BatchCommand {
  const char* name;
  const char* summary;  // the line of zq481 --help
  // Adds the command's operands and options, which fill request as they are parsed.
  void (*options)(CLI::App& command, BatchRequest& request);
  int (*run)(BatchContext& context, const BatchRequest& request);
};

// In the order zq481 --help lists them.
const std::vector<BatchCommand>& batchCommands();

}  // namespace tessaly
