#pragma once
// The radio-wide settings editor. The cloning channel travels through a private copy that the
// Cloning Channel form edits; it reaches the caller's record only when this form ends with OK.
#include <final/final.h>

#include <memory>
#include <vector>

#include "clamor_check_boxes.h"
#include "ctl.h"
#include "dcs_select_text.h"
#include "key_input_line.h"
#include "kve_dialog.h"
#include "records.h"
#include "select_text.h"
#include "updown_num.h"

namespace tessaly {

class TCommonForm : public TKVEDialog {
 public:
  // blankCloning: what the Cloning Channel form restores when its RX Frequency is cleared.
  TCommonForm(finalcut::FWidget* parent, const finalcut::FString& title, int ax, int ay, int bx,
              int by, const CloningChannelData& blankCloning);

  static constexpr std::size_t dataSize() { return sizeof(CommonData); }
  void setData(const CommonData& rec);
  void getData(CommonData& rec);

  bool valid(int command);
  bool preKey(finalcut::FWidget* source, finalcut::FKeyEvent* ev) override;

 protected:
  void onChildFocusOut(finalcut::FFocusEvent* ev) override;

 public:
  struct DtmfMemory;

 private:
  void openCloning();
  void checkOtakCode(finalcut::FWidget* line);
  std::vector<DtmfMemory> makeDtmfMemories();
  void stepTabOrder(finalcut::FWidget* from, int direction);

  const CloningChannelData blankCloning_;
  CloningChannelData cloningBuffer_;
  bool checking_ = false;  // the code-length message is on the screen

 public:
  // Controls in record order; each label follows its control.
  TClamorCheckBoxes rotaryBeep{this};
  finalcut::FLabel rotaryBeepLabel{"Rotary Beep", this};
  TClamorCheckBoxes keyBeep{this};
  finalcut::FLabel keyBeepLabel{"Key Beep", this};
  TClamorCheckBoxes powerOnBeep{this};
  finalcut::FLabel powerOnBeepLabel{"Power On Beep", this};
  TClamorCheckBoxes muteOverRide{this};
  finalcut::FLabel muteOverRideLabel{"Mute Over Ride", this};
  TClamorCheckBoxes pttScanClear{this};
  finalcut::FLabel pttScanClearLabel{"PTT Scan Clear", this};
  TClamorCheckBoxes batterySave{this};
  finalcut::FLabel batterySaveLabel{"Battery Save", this};
  TDCSSelectText dcsPolarity{this};
  finalcut::FLabel dcsPolarityLabel{"DCS Polarity", this};
  TKeyInputLine pagingIdCode{this};
  finalcut::FLabel pagingIdCodeLabel{"Paging ID Code", this};
  TKeyInputLine answerbackCode{this};
  finalcut::FLabel answerbackCodeLabel{"Answerback Code", this};
  TUpdownNum firstToneDelay{this};
  finalcut::FLabel firstToneDelayLabel{"First Tone Delay", this};
  TUpdownNum dtmfHoldTime{this};
  finalcut::FLabel dtmfHoldTimeLabel{"DTMF Hold Time", this};
  TKeyInputLine aniAccessCode{this};
  finalcut::FLabel aniAccessCodeLabel{"ANI Access Code", this};
  TKeyInputLine aniDisconnectCode{this};
  finalcut::FLabel aniDisconnectCodeLabel{"ANI Disconnect Code", this};
  TKeyInputLine otakCode{this};
  finalcut::FLabel otakCodeLabel{"OTAK Code", this};
  finalcut::FLabel dtmfMemoryLabel{"DTMF Memory", this};
  struct DtmfMemory {
    std::unique_ptr<TKeyInputLine> line;
    std::unique_ptr<finalcut::FLabel> label;  // the digit n
  };
  std::vector<DtmfMemory> dtmfMemory = makeDtmfMemories();
  TSelectText otak{this};
  finalcut::FLabel otakLabel{"OTAK", this};
  Ctl<finalcut::FButton> ok{"&OK", this};
  Ctl<finalcut::FButton> cancel{"Cancel", this};
  Ctl<finalcut::FButton> help{"Help(&F1)", this};
  Ctl<finalcut::FButton> cloning{"&Cloning", this};

 private:
  std::vector<finalcut::FWidget*> tabOrder_;
};

}  // namespace tessaly
