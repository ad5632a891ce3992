/*
 * Swaps the inherited text list when the tone type changes; an unchanged type keeps the index.
 */
#include "controls/select_tone_code.h"

namespace tessaly {

TSelectToneCode::TSelectToneCode(finalcut::FWidget* parent) : TSelectText{parent, noToneList, 0} {}

void TSelectToneCode::setToneType(int type) {
  if (type == toneType_) return;
  toneType_ = std::int16_t(type);
  const ValueList& list = toneCodeList(type);
  setList(list.items, list.count);
}

}  // namespace tessaly
