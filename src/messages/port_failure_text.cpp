/*
 * Builds the port failure messages, from a bare reason up to the full text naming the program that
 * holds the port. The overload taking a driver chooses between the holder's name and the general
 * reason.
 */
#include "messages/port_failure_text.h"

#include <cstdio>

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
  // Reached for none, and for a value outside the enumeration; portProblemText then adds no second
  // line.
  return nullptr;
}

std::string portProblemText(SerialFailure failure) {
  std::string text = msg::kPortProblem;
  if (const char* why = portFailureText(failure)) text += std::string("\n") + why;
  return text;
}

std::string portInUseText(const std::string& port, const PortHolder& holder) {
  const std::string program = holder.program.empty() ? msg::kPortUnknownHolder : holder.program;
  // This first pass only measures: snprintf returns the length without the terminating null, or a
  // negative value on error.
  const int n =
      std::snprintf(nullptr, 0, msg::kPortInUseFormat, port.c_str(), program.c_str(), holder.pid);
  // One extra character takes the null that pop_back removes again; after an error the result is
  // an empty string.
  std::string text(std::size_t(n > 0 ? n : 0) + 1, '\0');
  std::snprintf(text.data(), text.size(), msg::kPortInUseFormat, port.c_str(), program.c_str(),
                holder.pid);
  text.pop_back();
  return text;
}

std::string portProblemText(const TSerialDriver& driver, const std::string& port) {
  // Without a positive pid the holder counts as unknown, and the general busy text is used.
  if (driver.failure() == SerialFailure::busy && driver.holder().pid > 0)
    return std::string(msg::kPortProblem) + "\n" + portInUseText(port, driver.holder());
  return portProblemText(driver.failure());
}

}  // namespace tessaly
