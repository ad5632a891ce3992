#pragma once
// A decimal integer field with a range check. Starts in overwrite mode; the focus arriving puts
// the cursor at the start without selecting.
#include <cstdint>

#include "controls/key_input_line.h"

namespace tessaly {

class TNumInputLine : public TKeyInputLine {
 public:
  // format: a printf format with one long conversion that rewrites an accepted number, or null
  // to keep the text as typed. A constant that outlives the line.
  TNumInputLine(finalcut::FWidget* parent, int bufferSize, std::int32_t minValue,
                std::int32_t maxValue, const char* format = nullptr);

  finalcut::FString getClassName() const override { return "TNumInputLine"; }
  std::int32_t minValue() const { return minValue_; }
  std::int32_t maxValue() const { return maxValue_; }

  // An empty text passes; a number out of range shows "Number must be from <min> to <max>.",
  // takes the focus and selects the text.
  bool valid(int command) override;

 protected:
  void focusChanged(bool focused) override;

 private:
  std::int32_t minValue_, maxValue_;
  const char* format_;
};

}  // namespace tessaly
