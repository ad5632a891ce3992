#pragma once
// The Edit menu's System Data command.
#include <final/final.h>

#include "data/kve_data.h"

namespace tessaly {

// Runs the System Data form on workData.systemData; OK writes the whole record back (with the
// channel shown last as its current channel), Cancel and Esc leave it untouched. Deleted and
// cleared channels take their blank values from defaultData. parent: the desktop. Returns the
// command that closed the form.
int systemDataCommand(finalcut::FWidget* parent, TKVEData& workData, const TKVEData& defaultData);

}  // namespace tessaly
