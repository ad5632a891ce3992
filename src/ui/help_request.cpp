#include "ui/help_request.h"

namespace tessaly {
namespace {
std::function<void(int)>& handler() {
  static std::function<void(int)> h;
  return h;
}
std::function<std::string(int)>& provider() {
  static std::function<std::string(int)> p;
  return p;
}
}  // namespace

void setHintProvider(std::function<std::string(int)> p) { provider() = std::move(p); }

std::string hintFor(int context) { return provider() ? provider()(context) : std::string(); }

void setHelpHandler(std::function<void(int)> h) { handler() = std::move(h); }

void requestHelp(int context) {
  if (handler()) handler()(context);
}

}  // namespace tessaly
