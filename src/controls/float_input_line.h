#pragma once
// A decimal fraction field shaped by the mask "{###,000}.{#####,00000}" (three digits, the
// point filled in, five digits), with a range check that one exempt value skips. An accepted
// number is rewritten as "%09.5f". Starts in overwrite mode; the focus arriving puts the cursor
// at the start without selecting.
#include "controls/key_input_line.h"

namespace tessaly {

class TFloatInputLine : public TKeyInputLine {
 public:
  TFloatInputLine(finalcut::FWidget* parent, int bufferSize, double minValue, double maxValue,
                  double exemptValue);

  finalcut::FString getClassName() const override { return "TFloatInputLine"; }
  double minValue() const { return minValue_; }
  double maxValue() const { return maxValue_; }
  double exemptValue() const { return exemptValue_; }

  bool valid(int command) override;

 protected:
  void focusChanged(bool focused) override;

 private:
  double minValue_, maxValue_, exemptValue_;
};

}  // namespace tessaly
