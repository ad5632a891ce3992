/*
 * Fills figures and names into the message formats for a failed verify and a cut exchange log.
 */
#include "messages/safety_texts.h"

#include <cstdio>

#include "messages/messages.h"

namespace tessaly {

std::string verifyFailedText(const ImageDifference& d) {
  char text[256];
  // The address prints as four hex digits, so 288 shows as 0120; exactly one block takes the
  // singular.
  std::snprintf(text, sizeof text, msg::kVerifyFailedFormat, unsigned(d.firstAddress),
                d.differingBlocks, d.differingBlocks == 1 ? "block differs" : "blocks differ");
  return text;
}

std::string logCutText(const std::string& path, const std::string& reason) {
  std::string text = msg::kLogCutFormat;
  for (const std::string* part : {&path, &reason}) text.replace(text.find("%s"), 2, *part);
  return text;
}

}  // namespace tessaly
