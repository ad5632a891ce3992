/*
 * Runs the radio-wide settings form as a stack object: load the record, execute, then store it
 * back only on a cmOK result.
 */
#include "forms/common_data_command.h"

#include "forms/common_form.h"

namespace fc = finalcut;

namespace tessaly {

int commonDataCommand(fc::FWidget* parent, TKVEData& workData, const TKVEData& defaultData) {
  TCommonForm form{parent, "Common Data", 0, 0, 80, 23, defaultData.commonData.cloningChannel};
  form.setData(workData.commonData);
  const int result = form.execute();
  if (result == cmOK) form.getData(workData.commonData);
  return result;
}

}  // namespace tessaly
