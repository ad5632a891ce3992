#pragma once
// Edits the optional features of one channel. The Scrambler box is never offered but carries
// its field unchanged.
#include <final/final.h>

#include "controls/clamor_check_boxes.h"
#include "controls/command_button.h"
#include "controls/command_target.h"
#include "ui/kve_dialog.h"
#include "forms/linked_label.h"
#include "controls/record_fields.h"
#include "data/records.h"
#include "controls/select_text.h"

namespace tessaly {

// The single item of every on/off box of the channel forms.
inline constexpr const char kEnableItem[] = "(X:Enable)";

class TOptionalForm : public TKVEDialog, public TCommandTarget {
 public:
  // Bounds as on the desktop.
  TOptionalForm(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
                const finalcut::FString& title);

  static constexpr std::size_t dataSize() { return sizeof(OptionalFeatureData); }
  void setData(const OptionalFeatureData& rec);
  void getData(OptionalFeatureData& rec) const;

  bool valid(int command) override;

  bool preKey(finalcut::FWidget* source, finalcut::FKeyEvent* ev) override;
  void handleCommand(int command, int infoInt, void* infoPtr) override;

 protected:
 private:
  const OptionalFeatureData* lastRecord_ = nullptr;

 public:
  // Controls in record order; each label follows its control.
  TClamorCheckBoxes mpuClockShift{this, {kEnableItem}};
  TLinkedLabel mpuClockShiftLabel{"MPU Clock Shift", this};
  TClamorCheckBoxes txHighPowerInhibit{this, {kEnableItem}};
  TLinkedLabel txHighPowerInhibitLabel{"TX High Power Inhibit", this};
  TSelectText txTimeoutTimer{this, txTimeoutTimerList};
  TLinkedLabel txTimeoutTimerLabel{"TX Timeout Timer", this};
  TSelectText txInhibitTimer{this, txInhibitTimerList};
  TLinkedLabel txInhibitTimerLabel{"TX Inhibit Timer", this};
  TSelectText talkAroundType{this, talkAroundTypeList};
  TLinkedLabel talkAroundTypeLabel{"Talk Around Type", this};
  TSelectText txHoldTime{this, txHoldTimeList};
  TLinkedLabel txHoldTimeLabel{"TX Hold Time", this};
  TClamorCheckBoxes scrambler{this, {kEnableItem}};
  TLinkedLabel scramblerLabel{"Scrambler", this};
  TClamorCheckBoxes pagingAnswerback{this, {kEnableItem}};
  TLinkedLabel pagingAnswerbackLabel{"Paging Answerback", this};
  TCommandButton ok{"&OK", this, cmOK};
  TCommandButton cancel{"Cancel", this, cmCancel};
  TCommandButton help{"Help(&F1)", this, cmHelp};

 private:
  TRecordFields fields_;
};

}  // namespace tessaly
