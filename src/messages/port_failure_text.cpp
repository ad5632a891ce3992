#include "messages/port_failure_text.h"

#include "messages/messages.h"

namespace tessaly {

const char* portFailureText(SerialFailure failure) {
  switch (failure) {
    case SerialFailure::none:
      break;
    case SerialFailure::noDevice:
      return msg::kPortNoDevice;
    case SerialFailure::busy:
      return msg::kPortBusy;
    case SerialFailure::permission:
      return msg::kPortPermission;
    case SerialFailure::notTerminal:
      return msg::kPortNotTerminal;
    case SerialFailure::settingsRefused:
      return msg::kPortSettingsRefused;
    case SerialFailure::vanished:
      return msg::kPortVanished;
  }
  return nullptr;
}

std::string portProblemText(SerialFailure failure) {
  std::string text = msg::kPortProblem;
  if (const char* why = portFailureText(failure)) text += std::string("\n") + why;
  return text;
}

}  // namespace tessaly
