#pragma once
// The cloning channel editor. While the RX Frequency is not set up, every other field except
// the RX Channel Step must keep its blank value; clearing the RX Frequency blanks the channel.
#include <final/final.h>

#include <vector>

#include "controls/clamor_check_boxes.h"
#include "forms/channel_fields.h"
#include "controls/command_button.h"
#include "controls/command_target.h"
#include "ui/ctl.h"
#include "controls/frequency_input_line.h"
#include "ui/kve_dialog.h"
#include "forms/linked_label.h"
#include "controls/record_fields.h"
#include "data/records.h"
#include "controls/select_text.h"

namespace tessaly {

class TCloningForm : public TKVEDialog, public TCommandTarget {
 public:
  // blank: the channel that clearing the RX Frequency restores (the factory defaults).
  TCloningForm(finalcut::FWidget* parent, const finalcut::FString& title, int ax, int ay, int bx,
               int by, const CloningChannelData& blank);

  std::size_t dataSize() const { return fields_.dataSize(); }
  void setData(const CloningChannelData& rec);
  void getData(CloningChannelData& rec) const;

  bool isFieldAllowed(finalcut::FWidget* control);
  bool valid(int command) override;
  bool rxUnset() const { return rxUnset_; }

  bool preKey(finalcut::FWidget* source, finalcut::FKeyEvent* ev) override;
  void handleCommand(int command, int infoInt, void* infoPtr) override;

 protected:
  void onChildFocusOut(finalcut::FFocusEvent* ev) override;

 private:
  void rxFrequencyLeft();
  void checkChannelField(finalcut::FWidget* control);
  void refuse(finalcut::FWidget* control);
  void returnFocus(finalcut::FWidget* control);
  void stepFieldOrder(finalcut::FWidget* from, int direction);

  const CloningChannelData blank_;
  bool rxUnset_ = true;
  bool checking_ = false;        // a check message is on the screen
  bool returningFocus_ = false;  // the focus goes back to a refused field: no checks

 public:
  // Controls in record order; each caption follows its control.
  TFrequencyInputLine rxFrequency{this, kFrequencyTextSize};
  TLinkedLabel rxFrequencyLabel{"RX Frequency", this};
  TSelectText rxChannelStep;
  TLinkedLabel rxChannelStepLabel{"RX Channel Step", this};
  TFrequencyInputLine txFrequency{this, kFrequencyTextSize};
  TLinkedLabel txFrequencyLabel{"TX Frequency", this};
  TSelectText txChannelStep;
  TLinkedLabel txChannelStepLabel{"TX Channel Step", this};
  TSelectText rfIf;
  TLinkedLabel rfIfLabel{"RF IF", this};
  TSelectText channelSeparation;
  TLinkedLabel channelSeparationLabel{"Channel Separation", this};
  TClamorCheckBoxes mpuClockShift{this, {"(X:Enable)"}};
  TLinkedLabel mpuClockShiftLabel{"MPU Clock Shift", this};
  TCommandButton ok{"&OK", this, cmOK};
  TCommandButton cancel{"Cancel", this, cmCancel};
  TCommandButton help{"Help(&F1)", this, cmHelp};

 private:
  TRecordFields fields_;
  TChannelFields channelFields_;
  std::vector<finalcut::FWidget*> fieldOrder_;
};

}  // namespace tessaly
