#pragma once
// The serial devices behind COM1 to COM4 and how many of them the PC has.
#include <array>
#include <string>

#include "state/settings_file.h"

namespace tessaly {

using ComPortTable = std::array<std::string, 4>;
using ComPortPresence = std::array<bool, 4>;

// The settings file's COMn devices; unset ones come from the platform's default order.
ComPortTable comPortTable(const Settings& settings);
// Which of the four name a device that is there: a configured path that exists, or a default
// device that is a real serial line.
ComPortPresence comPortsPresent(const ComPortTable& table, const Settings& settings);
// How many of them are there.
int comPortCount(const ComPortTable& table, const Settings& settings);

}  // namespace tessaly
