#pragma once
// Asks for one channel number from 0 to 99 (the System Data form's Copy and Jump). An empty
// entry reads as -1. In its Copy use it refuses the number it was opened with.
#include <final/final.h>

#include <cstdint>
#include <vector>

#include "controls/command_button.h"
#include "controls/command_target.h"
#include "ui/kve_dialog.h"
#include "forms/linked_label.h"
#include "controls/num_input_line.h"

namespace tessaly {

class TNumberForm : public TKVEDialog, public TCommandTarget {
 public:
  // Bounds as on the desktop. prompt, suffix and sameValueMessage must outlive the dialog;
  // sameValueMessage may be null (the same number is then refused silently, or accepted when
  // acceptSameValue is set).
  TNumberForm(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
              const finalcut::FString& title, const char* prompt, const char* suffix,
              int32_t initialValue, bool acceptSameValue, const char* sameValueMessage);

  static constexpr std::size_t dataSize() { return sizeof(int32_t); }
  void setData(int32_t value);
  // The number entered; -1 when the line is empty.
  int32_t getData() const;

  bool valid(int command) override;

  bool preKey(finalcut::FWidget* source, finalcut::FKeyEvent* ev) override;
  void handleCommand(int command, int infoInt, void* infoPtr) override;

 protected:
 private:
  const char* prompt_;
  const char* suffix_;
  const char* sameValueMessage_;
  int32_t initialValue_;
  bool acceptSameValue_;

  static constexpr int32_t kMinValue = 0;
  static constexpr int32_t kMaxValue = 99;

 public:
  finalcut::FLabel promptText{this};
  TNumInputLine number{this, 3, kMinValue, kMaxValue, nullptr};
  TLinkedLabel suffixLabel{"", this};
  TCommandButton ok{"&OK", this, cmOK};
  TCommandButton cancel{"Cancel", this, cmCancel};
  TCommandButton help{"Help(&F1)", this, cmHelp};
};

}  // namespace tessaly
