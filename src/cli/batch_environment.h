#pragma once
// What a batch job takes from the installation, found as the full-screen program finds it: the
// defaults file (selected port, default directory) and the settings file (COM devices, printer).
#include "data/kve_data.h"
#include "state/program_state.h"

namespace tessaly {

struct BatchEnvironment {
  TProgramState state;
  // The defaults file's contents, or factory defaults with the program's folder as directory
  // when it cannot be read (not reported, as at the full-screen program's start).
  const TKVEData& defaults() const { return state.defaultData; }
};

// Fills env, which holds the serial driver and so stays where it was made.
void loadBatchEnvironment(BatchEnvironment& env, const char* argv0);

}  // namespace tessaly
