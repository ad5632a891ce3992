#pragma once
// The user's words for why the serial port failed.
#include <string>

#include "platform/serial_driver.h"

namespace tessaly {

// The reason's text; nullptr for SerialFailure::none.
const char* portFailureText(SerialFailure failure);
// The port problem message, followed by the reason on a line of its own when there is one.
std::string portProblemText(SerialFailure failure);
// "COM1 (/dev/ttyUSB0) is in use by sleep (pid 4242); close it and try again." for port.
std::string portInUseText(const std::string& port, const PortHolder& holder);
// Why the driver's last open failed: the port message with the reason on its own line; a holder
// that was found is named (port as above).
std::string portProblemText(const TSerialDriver& driver, const std::string& port);

}  // namespace tessaly
