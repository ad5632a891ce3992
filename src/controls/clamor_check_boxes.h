#pragma once
// Check boxes (a bit mask, bit i for item i) that post cmCheckBoxesPressed with themselves as
// infoPtr after every press. The forms' single "(X:Enable)" box carries 1 for Enable.
#include "controls/cluster.h"

namespace tessaly {

class TClamorCheckBoxes : public TCluster {
 public:
  TClamorCheckBoxes(finalcut::FWidget* parent, std::vector<std::string> items);

  finalcut::FString getClassName() const override { return "TClamorCheckBoxes"; }
  void press(int item) override;
  bool marked(int item) const override;

 protected:
  const char* icon() const override { return " [ ] "; }
  const char* mark() const override { return "X"; }
};

}  // namespace tessaly
