/*
 * Lays the configured devices over the platform's default ones, tests which of them are there and
 * formats their names; the table, the settings and the presence flags share one index, with 0 for
 * COM1.
 */
#include "state/com_ports.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/port_table.h"

namespace fs = std::filesystem;

namespace tessaly {

ComPortTable comPortTable(const Settings& settings) {
  ComPortTable t = defaultPortTable();
  for (std::size_t i = 0; i < t.size(); ++i)
    if (!settings.com[i].empty()) t[i] = settings.com[i];
  return t;
}

ComPortPresence comPortsPresent(const ComPortTable& table, const Settings& settings) {
  ComPortPresence present{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    // With an error_code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    // A device named in the settings counts whenever it is there (a pty in a test, say).
    present[i] = settings.com[i].empty() ? serialPortPresent(table[i]) : fs::exists(table[i], ec);
  }
  return present;
}

int comPortCount(const ComPortPresence& present) {
  return int(std::count(present.begin(), present.end(), true));
}

std::string comPortName(int index, const ComPortTable& table) {
  std::string name = "COM" + std::to_string(index + 1);
  // An index outside the table still gets a plain name: 7 gives "COM8".
  if (index >= 0 && index < int(table.size()) && !table[std::size_t(index)].empty())
    name += " (" + table[std::size_t(index)] + ")";
  return name;
}

}  // namespace tessaly
