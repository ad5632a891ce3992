#pragma once
// How the list of serial ports puts a port in words: its state and what to do about it, and its
// adapter. The batch port list shows these; the Options menu may too.
#include <string>

#include "platform/port_survey.h"
#include "state/settings_file.h"

namespace tessaly {

struct PortStateText {
  std::string state;  // "free", "busy: held by another program (minicom, pid 4242)", ...
  std::string fix;    // empty when there is nothing to do
};

// settings and settingsFile tell whether a missing port is named by a COMn= line, and where.
PortStateText portStateText(const SerialPortInfo& port, const Settings& settings,
                            const std::string& settingsFile);
// "FTDI FT232R USB UART (0403:6001), driver ftdi_sio"; empty when nothing is known.
std::string portAdapterText(const SerialPortInfo& port);
// "COM1, COM3"; empty when no COMn names the port.
std::string portComText(const SerialPortInfo& port);

}  // namespace tessaly
