#pragma once
// The tone code chooser: "Tone off", the DCS codes or the CTCSS tones by tone type. Posts nothing.
#include "controls/select_text.h"

namespace tessaly {

class TSelectToneCode : public TSelectText {
 public:
  explicit TSelectToneCode(finalcut::FWidget* parent);

  finalcut::FString getClassName() const override { return "TSelectToneCode"; }
  int toneType() const { return toneType_; }

  // 0 "Disable", 1 "DCS", 2 "CTCSS" (anything else shows "Tone off"). A new type resets the
  // index to 0 and redraws; the same type does nothing. Call it before loading the tone code.
  void setToneType(int type);

 private:
  std::int16_t toneType_ = 0;
};

}  // namespace tessaly
