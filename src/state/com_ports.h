#pragma once
// The serial devices behind COM1 to COM4 and how many of them the PC has.
#include "platform/port_table.h"
#include "state/settings_file.h"

namespace tessaly {

using ComPortTable = PortTable;

// The settings file's COMn devices; unset ones come from the platform's default order.
ComPortTable comPortTable(const Settings& settings);
// How many of the four name a device that is there: a configured path that exists, or a default
// device that is a real serial line.
int comPortCount(const ComPortTable& table, const Settings& settings);

}  // namespace tessaly
