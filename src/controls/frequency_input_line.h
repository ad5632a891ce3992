#pragma once
// The RX/TX frequency field: MHz with five decimals, 100.0 to 519.995, kept on the grid of the
// channel step chosen next to it, stepped with "+" and "-", "MHz" shown inside the field.
// 000.00000 means "not set up" and always passes.
#include "controls/float_input_line.h"
#include "controls_core/frequency_math.h"

namespace tessaly {

class TFrequencyInputLine : public TFloatInputLine {
 public:
  explicit TFrequencyInputLine(finalcut::FWidget* parent, int bufferSize = 10);

  finalcut::FString getClassName() const override { return "TFrequencyInputLine"; }
  int stepIndex() const { return stepIndex_; }

  // The text as a frequency. An empty text becomes "000.00000" (not redrawn) and reads 0.
  // False, with out unchanged, when the text is no finite number.
  bool getValue(double& out);
  // Writes "%09.5f"; does not redraw.
  bool setValue(double frequency);
  // A new step re-snaps a frequency within range onto its grid (0 stays 0) and redraws; the
  // same step again does nothing. Call it after loading the record and on every step change.
  void setChannelStep(int index);
  bool isOnStep();

  // Out of range or off the grid: the frequency warning, the focus and the text selected.
  bool valid(int command) override;

 protected:
  void draw() override;
  void handleKey(finalcut::FKeyEvent* ev) override;

 private:
  std::int16_t stepIndex_ = 0;
};

}  // namespace tessaly
