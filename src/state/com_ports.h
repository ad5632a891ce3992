#pragma once
// The serial devices behind COM1 to COM4 and how many of them the PC has.
#include <string>

#include "platform/port_table.h"
#include "state/settings_file.h"

namespace tessaly {

using ComPortTable = PortTable;
using ComPortPresence = std::array<bool, 4>;

// The settings file's COMn devices; unset ones come from the platform's default order.
ComPortTable comPortTable(const Settings& settings);
// Which of the four name a device that is there: a configured path that exists, or a default
// device that is a real serial line.
ComPortPresence comPortsPresent(const ComPortTable& table, const Settings& settings);
// How many of them are there.
int comPortCount(const ComPortPresence& present);
// "COM2", with its device when it has one: "COM2 (/dev/ttyUSB0)"; index 0..3.
std::string comPortName(int index, const ComPortTable& table);

}  // namespace tessaly
