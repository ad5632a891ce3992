#pragma once
// What a batch job takes from the installation: the defaults file (selected port, default
// directory) and the settings file (COM device paths, printer), found as the full-screen program
// finds them.
#include <string>

#include "kve_data.h"
#include "platform/port_table.h"

namespace tessaly {

struct BatchEnvironment {
  // The defaults file's contents, or factory defaults with the program's folder as directory
  // when it cannot be read (as at the full-screen program's start, this is not reported).
  TKVEData defaults;
  PortTable ports{};
  std::string printerPath;  // PRN=, empty for the system's print service
};

BatchEnvironment loadBatchEnvironment(const char* argv0);

}  // namespace tessaly
