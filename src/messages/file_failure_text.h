#pragma once
// The user's message for a failed read or write of a data file.
namespace tessaly {

const char* readFailureText(int resultCode);
const char* writeFailureText(int resultCode);

}  // namespace tessaly
