#pragma once
// Radio buttons (the value is the chosen item) that post cmRadioButtonsPressed with themselves
// as infoPtr whenever the choice is made, by a press or by moving the cursor (which chooses).
#include "controls/cluster.h"

namespace tessaly {

class TClamorRadioButtons : public TCluster {
 public:
  TClamorRadioButtons(finalcut::FWidget* parent, std::vector<std::string> items);

  finalcut::FString getClassName() const override { return "TClamorRadioButtons"; }
  void press(int item) override;
  void movedTo(int item) override;
  bool marked(int item) const override;

  // The cursor goes to the chosen item.
  void setData(const void* rec) override;

 protected:
  const char* icon() const override { return " ( ) "; }
  const char* mark() const override { return "\u2022"; }
};

}  // namespace tessaly
