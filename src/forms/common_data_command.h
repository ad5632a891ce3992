#pragma once
// The Edit menu's Common Data command.
#include <final/final.h>

#include "data/kve_data.h"

namespace tessaly {

// Runs the Common Data form on workData.commonData; OK writes the whole record back, Cancel
// and Esc leave it untouched. The Cloning Channel form restores blank channels from
// defaultData. parent: the desktop. Returns the command that closed the form.
int commonDataCommand(finalcut::FWidget* parent, TKVEData& workData, const TKVEData& defaultData);

}  // namespace tessaly
