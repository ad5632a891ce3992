/*
 * Picks the message for a data file's result code and can add a reason to it. Codes without their
 * own case get the general read or write message, so failure must be established first.
 */
#include "messages/file_failure_text.h"

#include "data/kve_data.h"
#include "messages/messages.h"

namespace tessaly {

const char* readFailureText(int resultCode) {
  switch (resultCode) {
    case kveCannotOpen:
      return msg::kCannotOpenFile;
    case kveWrongModel:
      return msg::kUnusableFile;
    default:
      return msg::kCannotReadFile;
  }
}

const char* writeFailureText(int resultCode) {
  return resultCode == kveCannotOpen ? msg::kCannotOpenFile : msg::kCannotWriteFile;
}

std::string withReason(const std::string& text, const std::string& reason) {
  return reason.empty() ? text : text + " (" + reason + ")";
}

}  // namespace tessaly
