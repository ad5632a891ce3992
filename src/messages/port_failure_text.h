#pragma once
// The user's words for why the serial port failed.
#include <string>

#include "platform/serial_driver.h"

namespace tessaly {

// The reason's text; nullptr for SerialFailure::none.
const char* portFailureText(SerialFailure failure);
// The port problem message, followed by the reason on a line of its own when there is one.
std::string portProblemText(SerialFailure failure);

}  // namespace tessaly
