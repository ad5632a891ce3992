/*
 * Forwards help and hint requests to the running application; without one, help does nothing and
 * hints are empty.
 */
#include "ui/help_request.h"

#include "ui/kve_application.h"

namespace tessaly {

void requestHelp(int context) {
  if (TKVEApplication* app = TKVEApplication::instance()) app->showHelp(context);
}

std::string hintFor(int context) {
  TKVEApplication* app = TKVEApplication::instance();
  return app ? app->hint(context) : std::string();
}

}  // namespace tessaly
