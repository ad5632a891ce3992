#pragma once
// A roster: one row per radio of a fleet, each naming its unit and the Common Data values it
// takes instead of the base's (its paging ID, its answerback code, ...).
#include <string>
#include <utility>
#include <vector>

#include "data/kve_data.h"
#include "text/config_fields.h"
#include "text/config_import.h"

namespace tessaly {

struct RosterUnit {
  int line = 0;
  std::string name;  // the unit column
  // The cells that are not blank, in the header's order: column, value as written.
  std::vector<std::pair<std::string, std::string>> values;
  TKVEData data;  // the base with the row applied
};

struct Roster {
  std::vector<std::string> columns;  // the value columns, in the header's order
  std::vector<RosterUnit> units;     // in the roster's order
};

// The roster column of a Common Data field: "paging_id_code", "dtmf_memory.3",
// "cloning_channel.rx_frequency".
std::string rosterColumn(const FieldSpec& f);

// Reads a CSV roster on top of base. Every row is read as import reads a value and checked with
// the forms' rules on the base with the row applied; two rows may not name the same unit, nor,
// when the roster has the column, give the same paging ID. On success roster holds every unit;
// otherwise every problem is told with its line and roster is left unchanged.
std::vector<TextProblem> importRoster(const std::string& text, const TKVEData& base,
                                      Roster& roster);

}  // namespace tessaly
