#pragma once
// The channel editor: the 100 channels of a SystemData, one at a time. The form works on its
// own copy; the caller takes the copy back only when the form ends with OK.
//
// Channel rules: a channel without an RX Frequency keeps every other field (but its RX Channel
// Step) blank; a Code Squelch No. needs the Selective Call Type "Code Squelch"; ANI and Code
// Squelch exclude each other; at most one channel is the priority channel.
#include <final/final.h>

#include <array>
#include <memory>

#include "controls/clamor_check_boxes.h"
#include "forms/channel_fields.h"
#include "controls/command_button.h"
#include "controls/command_target.h"
#include "controls/format_text.h"
#include "controls/frequency_input_line.h"
#include "controls/key_input_line.h"
#include "ui/kve_dialog.h"
#include "forms/linked_label.h"
#include "forms/optional_form.h"
#include "controls_core/picture_validator.h"
#include "controls/record_fields.h"
#include "data/records.h"
#include "controls/select_text.h"
#include "controls/select_tone_code.h"
#include "messages/commands.h"

namespace tessaly {

class TSystemForm : public TKVEDialog, public TCommandTarget {
 public:
  // Bounds as on the desktop. defaults: where a deleted or cleared channel takes its blank
  // values from; it must outlive the form.
  TSystemForm(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
              const finalcut::FString& title, const SystemData& defaults);

  static constexpr std::size_t dataSize() { return sizeof(SystemData); }
  // Shows the record's current channel (channel 0 when that number is out of range).
  void setData(const SystemData& rec);
  // The edited copy, with the channel shown last as its current channel.
  void getData(SystemData& rec) const;

  // For OK: the controls' own checks, then the shown channel must store.
  bool valid(int command) override;

  int currentChannel() const { return systemCopy_.currentChannel; }
  bool rxUnset() const { return rxUnset_; }

  bool preKey(finalcut::FWidget* source, finalcut::FKeyEvent* ev) override;
  void handleCommand(int command, int infoInt, void* infoPtr) override;

 protected:
  void onChildFocusOut(finalcut::FFocusEvent* ev) override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;

 private:
  void showChannel(int n);
  bool storeChannel();
  void stepChannel(int direction);
  void resetChannel();
  bool isFieldAllowed(const finalcut::FWidget* control);
  bool codeSquelchAllowed() const;

  void rxFrequencyLeft();
  void checkChannelField(finalcut::FWidget* control);
  void checkCodeSquelch();
  void runOptionalForm();
  // Copy and Jump: asks for a channel number; -1 when the dialog was cancelled or left empty.
  int askChannel(bool copy);
  bool isButton(const finalcut::FWidget* w) const;
  bool controlsValid();
  void setCodeSquelchText(const char* text);
  static void setSelector(TSelectText& s, int index);

  const SystemData& defaults_;
  // The working copy, and the shown channel's optional features until it is stored.
  SystemData systemCopy_{};
  OptionalFeatureData featureBuffer_{};
  bool rxUnset_ = true;
  bool bothUnset_ = true;
  // Set while a field check's message is on the screen, so that the focus changes the message
  // causes do not start another check.
  bool fieldCheckActive_ = false;

 public:
  TFormatText channelCaption{this, "\003Channel %02d"};
  // Data controls in record order; each label follows its control.
  TFrequencyInputLine rxFrequency{this, kFrequencyTextSize};
  TLinkedLabel rxFrequencyLabel{"RX Frequency", this};
  TSelectText rxChannelStep{this, channelStepList, cmRxStepChanged};
  TLinkedLabel rxChannelStepLabel{"RX Channel Step", this};
  TFrequencyInputLine txFrequency{this, kFrequencyTextSize};
  TLinkedLabel txFrequencyLabel{"TX Frequency", this};
  TSelectText txChannelStep{this, channelStepList, cmTxStepChanged};
  TLinkedLabel txChannelStepLabel{"TX Channel Step", this};
  TSelectText rfIf{this, rfIfList};
  TLinkedLabel rfIfLabel{"RF IF", this};
  TSelectText channelSeparation{this, channelSeparationList};
  TLinkedLabel channelSeparationLabel{"Channel Separation", this};
  TSelectText rxToneType{this, toneTypeList, cmRxToneTypeChanged};
  TLinkedLabel rxToneTypeLabel{"RX Tone Type", this};
  TSelectToneCode rxToneCode{this};
  TLinkedLabel rxToneCodeLabel{"RX Tone Code", this};
  TSelectText txToneType{this, toneTypeList, cmTxToneTypeChanged};
  TLinkedLabel txToneTypeLabel{"TX Tone Type", this};
  TSelectToneCode txToneCode{this};
  TLinkedLabel txToneCodeLabel{"TX Tone Code", this};
  TClamorCheckBoxes busyLockout{this, {kEnableItem}};
  TLinkedLabel busyLockoutLabel{"Busy Lockout", this};
  TSelectText toneLockout{this, toneLockoutList};
  TLinkedLabel toneLockoutLabel{"Tone Lockout", this};
  TSelectText aniTransmitSequence{this, aniTransmitSequenceList, cmAniChanged};
  TLinkedLabel aniTransmitSequenceLabel{"ANI Transmit Sequence", this};
  TSelectText selectiveCallType{this, selectiveCallTypeList, cmSelectiveCallChanged};
  TLinkedLabel selectiveCallTypeLabel{"Selective Call Type", this};
  TKeyInputLine codeSquelchNo{this, kDigitsTextSize, kDigitChars,
                              std::make_unique<TPictureValidator>("###", false)};
  TLinkedLabel codeSquelchNoLabel{"Code Squelch No.", this};
  TClamorCheckBoxes trunking{this, {kEnableItem}};
  TLinkedLabel trunkingLabel{"Trunking", this};
  TClamorCheckBoxes scanMemory{this, {kEnableItem}};
  TLinkedLabel scanMemoryLabel{"Scan Memory", this};
  TClamorCheckBoxes priorityChannel{this, {kEnableItem}};
  TLinkedLabel priorityChannelLabel{"Priority Channel", this};
  TCommandButton ok{"&OK", this, cmOK};
  TCommandButton cancel{"Cancel", this, cmCancel};
  TCommandButton help{"Help(&F1)", this, cmHelp};
  TCommandButton feature{"&Feature", this, cmFeature};
  TCommandButton deleteChannel{"&Delete", this, cmDeleteChannel};
  TCommandButton copyChannel{"&Copy", this, cmCopyChannel};
  TCommandButton jumpChannel{"&Jump", this, cmJumpChannel};
  TCommandButton nextChannel{"&Next", this, cmNextChannel};
  TCommandButton prevChannel{"&Prev", this, cmPrevChannel};

 private:
  TRecordFields fields_;
  TChannelFields channelFields_;
  // Up/Down order: the left column, the right column, then the buttons.
  std::array<finalcut::FWidget*, 27> fieldOrder_{};
};

}  // namespace tessaly
