#pragma once
// The cloning channel editor. While the RX Frequency is not set up, every other field except
// the RX Channel Step must keep its blank value; clearing the RX Frequency blanks the channel.
#include <final/final.h>

#include <vector>

#include "clamor_check_boxes.h"
#include "ctl.h"
#include "frequency_input_line.h"
#include "kve_dialog.h"
#include "records.h"
#include "select_text.h"

namespace tessaly {

class TCloningForm : public TKVEDialog {
 public:
  // blank: the channel that clearing the RX Frequency restores (the factory defaults).
  TCloningForm(finalcut::FWidget* parent, const finalcut::FString& title, int ax, int ay, int bx,
               int by, const CloningChannelData& blank);

  static constexpr std::size_t dataSize() { return sizeof(CloningChannelData); }
  void setData(const CloningChannelData& rec);
  void getData(CloningChannelData& rec);

  bool isFieldAllowed(finalcut::FWidget* control);
  bool valid(int command);

  bool preKey(finalcut::FWidget* source, finalcut::FKeyEvent* ev) override;

 protected:
  void onChildFocusOut(finalcut::FFocusEvent* ev) override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;

 private:
  void handleCommand(int command, int infoInt, finalcut::FWidget* infoPtr);
  void rxLineLeft();
  void checkChannelField(finalcut::FWidget* control);
  void stepFieldOrder(finalcut::FWidget* from, int direction);

  const CloningChannelData blank_;
  bool rxUnset_ = true;
  bool checking_ = false;  // a check message is on the screen

 public:
  // Controls in record order; each label follows its control.
  TFrequencyInputLine rxFrequency{this};
  finalcut::FLabel rxFrequencyLabel{"RX Frequency", this};
  TSelectText rxChannelStep{this};
  finalcut::FLabel rxChannelStepLabel{"RX Channel Step", this};
  TFrequencyInputLine txFrequency{this};
  finalcut::FLabel txFrequencyLabel{"TX Frequency", this};
  TSelectText txChannelStep{this};
  finalcut::FLabel txChannelStepLabel{"TX Channel Step", this};
  TSelectText rfIf{this};
  finalcut::FLabel rfIfLabel{"RF IF", this};
  TSelectText channelSeparation{this};
  finalcut::FLabel channelSeparationLabel{"Channel Separation", this};
  TClamorCheckBoxes mpuClockShift{this};
  finalcut::FLabel mpuClockShiftLabel{"MPU Clock Shift", this};
  Ctl<finalcut::FButton> ok{"&OK", this};
  Ctl<finalcut::FButton> cancel{"Cancel", this};
  Ctl<finalcut::FButton> help{"Help(&F1)", this};

 private:
  std::vector<finalcut::FWidget*> fieldOrder_;
};

}  // namespace tessaly
