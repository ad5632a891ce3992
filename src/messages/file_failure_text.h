#pragma once
// The user's message for a failed read or write of a data file.
#include <string>

namespace tessaly {

const char* readFailureText(int resultCode);
const char* writeFailureText(int resultCode);

// The message with the system's reason after it in brackets ("Unable to open file. (No such file
// or directory)"); the message alone without a reason.
std::string withReason(const std::string& text, const std::string& reason);

}  // namespace tessaly
