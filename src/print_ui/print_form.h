#pragma once
// The Print form: which parts of the configuration the report holds. The channel mode is
// offered only with System Data marked, the From/To range only with "Channel" chosen as well.
#include <final/final.h>

#include "controls/clamor_check_boxes.h"
#include "controls/clamor_radio_buttons.h"
#include "controls/command_button.h"
#include "controls/command_target.h"
#include "ui/ctl.h"
#include "ui/kve_dialog.h"
#include "controls/num_input_line.h"
#include "report/print_options.h"
#include "controls/record_fields.h"

namespace tessaly {

class TPrintForm : public TKVEDialog, public TCommandTarget {
 public:
  TPrintForm(finalcut::FWidget* parent, const finalcut::FString& title, int ax, int ay, int bx,
             int by);

  // Accessors
  finalcut::FString getClassName() const override { return "TPrintForm"; }
  static constexpr std::size_t dataSize() { return sizeof(PrintOptions); }
  void getData(PrintOptions& rec) const;
  bool rangeEnabled() const { return rangeEnabled_; }

  // Mutators
  void setData(const PrintOptions& rec);
  void setChannelModeEnabled(bool enable);
  void setRangeEnabled(bool enable);

  // Methods
  bool valid(int command) override;
  bool preKey(finalcut::FWidget* source, finalcut::FKeyEvent* ev) override;
  void handleCommand(int command, int infoInt, void* infoPtr) override;

 private:
  bool systemMarked() const { return (sections.value() & kPrintSystemData) != 0; }
  bool channelChosen() const { return range.value() == kRangeChannel; }

  bool rangeEnabled_ = false;
  TRecordFields fields_;

 public:
  // The labels come first: a label linked to a line must outlive it (the line tells its label
  // when it goes). The rest in record and Tab order.
  finalcut::FLabel fromLabel{"From :", this};
  finalcut::FLabel toLabel{"To   :", this};
  TClamorCheckBoxes sections{this, {"Common Data", "System Data"}};
  TClamorRadioButtons range{this, {"All", "Channel"}};
  TNumInputLine from{this, 3, 0, 99};
  TNumInputLine to{this, 3, 0, 99};
  TCommandButton ok{"&OK", this, cmOK};
  TCommandButton cancel{"Cancel", this, cmCancel};
  TCommandButton help{"Help(&F1)", this, cmHelp};
};

}  // namespace tessaly
