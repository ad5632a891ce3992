/*
 * Writes a JSON document to standard output and counts it as printed only when every byte was
 * taken and the flush succeeded.
 */
#include "cli/json_output.h"

#include <cstdio>
#include <string>

#include "cli/batch_status.h"
#include "messages/messages.h"

namespace tessaly {

bool printJson(const JsonDocument& document) {
  const std::string text =
      document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
    return true;
  reportError(msg::kStandardOutput, msg::kCannotWriteFile);
  return false;
}

}  // namespace tessaly
