#pragma once
// What --json prints: one JSON document on standard output, its fields in the order they were
// added (the order the man page lists them).
#include <nlohmann/json.hpp>

namespace tessaly {

using JsonDocument = nlohmann::ordered_json;

// The document and a newline on standard output, flushed. Text that is not UTF-8 (a file name of
// other bytes) is written with U+FFFD in its place. False, with the reason reported, when
// standard output does not take it.
bool printJson(const JsonDocument& document);

}  // namespace tessaly
