#pragma once
// Several radios at once: one transfer per port, each in a thread of its own.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "cli/json_output.h"
#include "cli/transfer_progress.h"

namespace tessaly {

// What runFleet prints on standard output at the end: the table of results, the same as one
// JSON document (FleetBoard::tableJson), or nothing.
enum class FleetTable { text, json, none };

// Runs job(i, progress) for every port at once and waits for all of them. Progress and
// messages go to a fleet board on standard error, the results to standard output as table
// says. 0 when every job gave 0, batchInterrupted when a signal stopped them, else 1. The
// caller catches the signals.
// With FleetTable::json and document given, the document is put there instead, for the caller
// to add to and print.
int runFleet(const std::vector<std::string>& labels,
             const std::function<int(std::size_t, TransferProgress&)>& job,
             FleetTable table = FleetTable::text, JsonDocument* document = nullptr);

}  // namespace tessaly
