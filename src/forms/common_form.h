#pragma once
// The radio-wide settings editor. The cloning channel travels through a private copy that the
// Cloning Channel form edits; it reaches the caller's record only when this form ends with OK.
#include <final/final.h>

#include <memory>
#include <vector>

#include "controls/clamor_check_boxes.h"
#include "controls/command_button.h"
#include "controls/command_target.h"
#include "ui/ctl.h"
#include "controls/dcs_select_text.h"
#include "controls/key_input_line.h"
#include "ui/kve_dialog.h"
#include "forms/linked_label.h"
#include "controls/record_fields.h"
#include "data/records.h"
#include "controls/select_text.h"
#include "controls/updown_num.h"

namespace tessaly {

class TCommonForm : public TKVEDialog, public TCommandTarget {
 public:
  // blankCloning: what the Cloning Channel form restores when its RX Frequency is cleared.
  TCommonForm(finalcut::FWidget* parent, const finalcut::FString& title, int ax, int ay, int bx,
              int by, const CloningChannelData& blankCloning);

  std::size_t dataSize() const { return fields_.dataSize() + sizeof cloningBuffer_; }
  void setData(const CommonData& rec);
  void getData(CommonData& rec) const;

  bool valid(int command) override;
  bool preKey(finalcut::FWidget* source, finalcut::FKeyEvent* ev) override;
  void handleCommand(int command, int infoInt, void* infoPtr) override;

 protected:
  void onChildFocusOut(finalcut::FFocusEvent* ev) override;

 public:
  struct DtmfMemory;

 private:
  void openCloning();
  void checkOtakCode(finalcut::FWidget* line);
  void refuse(const char* message, finalcut::FWidget* control);
  std::vector<DtmfMemory> makeDtmfMemories();
  void stepTabOrder(finalcut::FWidget* from, int direction);

  const CloningChannelData blankCloning_;
  CloningChannelData cloningBuffer_;
  bool checking_ = false;        // a check message is on the screen
  bool returningFocus_ = false;  // the focus goes back to a refused field: no checks

 public:
  // Controls in record order; each caption follows its control.
  TClamorCheckBoxes rotaryBeep{this, {"(X:Enable)"}};
  TLinkedLabel rotaryBeepLabel{"Rotary Beep", this};
  TClamorCheckBoxes keyBeep{this, {"(X:Enable)"}};
  TLinkedLabel keyBeepLabel{"Key Beep", this};
  TClamorCheckBoxes powerOnBeep{this, {"(X:Enable)"}};
  TLinkedLabel powerOnBeepLabel{"Power On Beep", this};
  TClamorCheckBoxes muteOverRide{this, {"(X:Enable)"}};
  TLinkedLabel muteOverRideLabel{"Mute Over Ride", this};
  TClamorCheckBoxes pttScanClear{this, {"(X:Enable)"}};
  TLinkedLabel pttScanClearLabel{"PTT Scan Clear", this};
  TClamorCheckBoxes batterySave{this, {"(X:Enable)"}};
  TLinkedLabel batterySaveLabel{"Battery Save", this};
  TDCSSelectText dcsPolarity;
  TLinkedLabel dcsPolarityLabel{"DCS Polarity", this};
  TKeyInputLine pagingIdCode;
  TLinkedLabel pagingIdCodeLabel{"Paging ID Code", this};
  TKeyInputLine answerbackCode;
  TLinkedLabel answerbackCodeLabel{"Answerback Code", this};
  TUpdownNum firstToneDelay{this, 100, 100, 1000, 50};
  TLinkedLabel firstToneDelayLabel{"First Tone Delay", this};
  TUpdownNum dtmfHoldTime{this, 500, 500, 5000, 500};
  TLinkedLabel dtmfHoldTimeLabel{"DTMF Hold Time", this};
  TKeyInputLine aniAccessCode;
  TLinkedLabel aniAccessCodeLabel{"ANI Access Code", this};
  TKeyInputLine aniDisconnectCode;
  TLinkedLabel aniDisconnectCodeLabel{"ANI Disconnect Code", this};
  TKeyInputLine otakCode;
  TLinkedLabel otakCodeLabel{"OTAK Code", this};
  finalcut::FLabel dtmfMemoryLabel{"DTMF Memory", this};
  struct DtmfMemory {
    std::unique_ptr<TKeyInputLine> line;
    std::unique_ptr<TLinkedLabel> label;  // the digit n
  };
  std::vector<DtmfMemory> dtmfMemory = makeDtmfMemories();
  TSelectText otak;
  TLinkedLabel otakLabel{"OTAK", this};
  TCommandButton ok{"&OK", this, cmOK};
  TCommandButton cancel{"Cancel", this, cmCancel};
  TCommandButton help{"Help(&F1)", this, cmHelp};
  TCommandButton cloning{"&Cloning", this, cmCloning};

 private:
  TRecordFields fields_;
  std::vector<finalcut::FWidget*> tabOrder_;
};

}  // namespace tessaly
