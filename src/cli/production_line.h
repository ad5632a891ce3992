#pragma once
// Radio after radio: the units of a roster written one round at a time (one radio per port),
// with the operator putting the next radios on the cables between rounds. Knows nothing of
// ports or files: the round's writes, the operator's lines and the signal flag come from the
// caller.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tessaly {

struct ProductionUnit {
  std::string name;   // "Truck 7"
  std::string shown;  // what the prompt says it takes: "paging_id_code 107"; may be empty
  bool done = false;  // an earlier run's record has it written (and verified)
};

enum class UnitResult { verified, written, notVerified, failed };

struct UnitOutcome {
  UnitResult result = UnitResult::failed;
  std::string message;  // why it failed
};

// The operator: say shows a question, readLine gives the line typed (without its end); false at
// the end of the input or on a signal.
struct OperatorIo {
  std::function<void(const std::string&)> say;
  std::function<bool(std::string&)> readLine;
};

// Writes one round: unitOfPort[p] is the unit for port p, or -1 for a port left idle. Answers
// one outcome per port (ignored for idle ports).
using RoundWriter = std::function<std::vector<UnitOutcome>(const std::vector<int>& unitOfPort)>;

struct ProductionSettings {
  std::vector<std::string> ports;  // their names, for the questions
  bool verify = false;
  // When set, more units are made as needed (the same configuration radio after radio): the
  // unit of index i. The list given then holds the units an earlier run did.
  std::function<ProductionUnit(std::size_t)> more;
  std::function<bool()> interrupted;
};

struct ProductionSummary {
  std::size_t total = 0;      // units of the roster (or made)
  std::size_t succeeded = 0;  // written (and verified), here or in an earlier run
  std::vector<std::pair<std::string, std::string>> failed;  // unit, message
  std::vector<std::string> notVerified;
  std::vector<std::string> left;  // not tried, or skipped without a failure
  bool stopped = false;           // by the operator, before the end
  bool interrupted = false;       // by a signal
};

// The first round goes without a question (the radios on the cables when the job starts). After
// each round a radio that did not succeed is offered again on its port ("Enter to try Truck 5
// again, s to skip, q to stop"); then, when new units are due, one question for the round ("Truck
// 7 next (paging_id_code 107): put the radio in clone mode and press Enter; q and Enter to
// stop"). Ends when every unit is done, on q or at the end of the input, or on a signal.
ProductionSummary runProduction(std::vector<ProductionUnit> units,
                                const ProductionSettings& settings, const OperatorIo& io,
                                const RoundWriter& write);

// "12 of 12 units written and verified", then a line per failed unit and one naming those left.
std::vector<std::string> summaryLines(const ProductionSummary& summary, bool verify);

// 0 when every radio written succeeded (also when units are left), 1 when one failed, 3 when
// none failed but one was written and not verified; a signal is the caller's.
int summaryStatus(const ProductionSummary& summary);

}  // namespace tessaly
