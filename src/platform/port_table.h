#ifndef TESSALY_PLATFORM_PORT_TABLE_H
#define TESSALY_PLATFORM_PORT_TABLE_H

#include <array>
#include <string>

// The device paths of COM1..COM4 (index 0..3); an empty path means the
// port does not exist. The settings file's COMn keys fill it; what they
// leave empty comes from defaultPortTable().
using PortTable = std::array<std::string, 4>;

// USB serial adapters (ttyUSB*, ttyACM*, in name order, numbers compared
// as numbers) first, then ttyS0..ttyS3, as far as four places go. Only
// names present in devDir are taken, except that ttyS0..ttyS3 fill what
// is left either way.
PortTable defaultPortTable(const std::string& devDir = "/dev");

// Device names in the order people count them: ttyUSB2 before ttyUSB10.
bool portNameLess(const std::string& a, const std::string& b);

// True when path names an existing character device that is a serial
// line; a built-in ttyS port counts only when the kernel knows a UART
// behind it.
bool serialPortPresent(const std::string& path);

// How many of the table's ports are present (replaces the count of serial
// ports the PC's firmware reported).
int serialPortCount(const PortTable& ports);

#endif
