#pragma once
// The program-wide objects: made in main before the application and destroyed after it. The
// application and every command handler reach them through this one object.
#include <string>

#include "state/com_ports.h"
#include "data/kve_data.h"
#include "report/print_options.h"
#include "state/program_paths.h"
#include "image/radio_image.h"
#include "state/recovery_file.h"
#include "platform/serial_driver.h"
#include "state/settings_file.h"

namespace tessaly {

class TClock;

struct TProgramState {
  ProgramPaths paths;  // paths.programPath is the program's own path
  Settings settings;
  ComPortTable comPorts;
  ComPortPresence comPortPresent{};  // the COM commands that can be chosen
  int serialPortCount = 0;           // how many of them

  TKVEData workData;          // the configuration being edited, with the current file name
  TKVEData defaultData;       // default directory, selected port, carrier of the defaults file
  RadioImage radioImage{};    // what the transfers send to and read from a radio
  PrintOptions printOptions;  // the last choices confirmed in the Print form

  TSerialDriver serialDriver;  // the one serial line the transfers use

  // workData's records as last opened, saved or started afresh.
  TSavedRecords savedRecords;

  bool helpInUse = false;
  bool transferActive = false;  // set by the transfer dialogs while a transfer runs
  // The time base of the transfers' link; the tick clock when null (a test's clock otherwise).
  TClock* transferClock = nullptr;
  // How a transfer that a stop from outside cut short left the radio, for standard error.
  std::string transferStopWords;
};

// The program's path and files, its settings and serial ports, as found at start-up; gives the
// serial driver its port table.
void prepareProgramState(TProgramState& state, const char* argv0);

// Looks for the serial ports again (a USB cable plugged in since): the table, which are there,
// how many, and the driver's table. Only while no port is open.
void rescanComPorts(TProgramState& state);

// Reads the defaults file into state.defaultData. A file that is missing, damaged or foreign
// gives the factory defaults (port COM1, the program's folder as directory) without a word;
// false then.
bool loadDefaults(TProgramState& state);

}  // namespace tessaly
