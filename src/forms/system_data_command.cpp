/*
 * Fills the form from the working record, runs it until it closes and copies its result back for
 * every command except cmCancel.
 */
#include "forms/system_data_command.h"

#include "forms/system_form.h"

namespace fc = finalcut;

namespace tessaly {

int systemDataCommand(fc::FWidget* parent, TKVEData& workData, const TKVEData& defaultData) {
  TSystemForm form{parent, 0, 0, 80, 23, "System Data", defaultData.systemData};
  form.setData(workData.systemData);
  const int result = form.execute();
  if (result != cmCancel) form.getData(workData.systemData);
  return result;
}

}  // namespace tessaly
