/*
 * Holds one program-wide help callback; a request made while none is set does nothing.
 */
#include "help_request.h"

namespace tessaly {
namespace {
std::function<void(int)>& handler() {
  static std::function<void(int)> h;
  return h;
}
}  // namespace

void setHelpHandler(std::function<void(int)> h) { handler() = std::move(h); }

void requestHelp(int context) {
  if (handler()) handler()(context);
}

}  // namespace tessaly
