#pragma once
// What a stopped program keeps of unsaved edits: the records as they were last opened or saved,
// to tell whether anything changed since, and a data file of its own for what did, made the way
// editors keep a buffer on hang-up. Nothing is shown here: results carry the reason.
#include <ctime>
#include <string>
#include <vector>

#include "data/kve_data.h"

namespace tessaly {

// The records of the configuration as they were last opened, saved or started afresh.
class TSavedRecords {
 public:
  void take(const TKVEData& data);
  // True when saving data now would write other records than those taken.
  bool changedIn(const TKVEData& data) const;

 private:
  std::string text_;
};

// "zq481-recovered-20261222T093015.DAT" (local time); "...T093015-2.DAT" for the second one of
// that second.
std::string recoveryFileName(std::time_t when, int sequence = 1);

// $XDG_DATA_HOME/zq481, else ~/.local/share/zq481; empty when the user has no home folder.
std::string userDataFolder();

struct RecoveryResult {
  std::string path;   // the file written; empty when none could be
  std::string error;  // why not, for the last folder tried
};

// Writes data as a data file under recoveryFileName in the first folder where that works; the
// last folder is made when missing. An existing file is never written over: the next sequence
// number is taken instead.
RecoveryResult writeRecoveryFile(const TKVEData& data, const std::vector<std::string>& folders,
                                 std::time_t when);

}  // namespace tessaly
