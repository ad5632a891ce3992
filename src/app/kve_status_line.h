#pragma once
// The bottom line: the F1 key ("F1 Help") and the hint of the current help context.
#include <final/final.h>

#include <string>

namespace tessaly {

class TKVEStatusLine : public finalcut::FStatusBar {
 public:
  explicit TKVEStatusLine(finalcut::FWidget* parent);

  static std::string hint(int helpContext);
  void showHint(int helpContext);

  void adjustSize() override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;
  void onMouseUp(finalcut::FMouseEvent* ev) override;
  void onMouseMove(finalcut::FMouseEvent* ev) override;

 private:
  // The toolkit joins a key and its text with a dash; this cell, drawn after the bar, puts the
  // blank there. Disabled, so that clicks go through to the bar.
  class TKeyGap : public finalcut::FWidget {
   public:
    explicit TKeyGap(TKVEStatusLine* bar);
    void place();

   protected:
    void draw() override;

   private:
    TKVEStatusLine& bar_;
  };

  finalcut::FStatusKey help_{finalcut::FKey::F1, "Help", this};
  TKeyGap gap_{this};
};

}  // namespace tessaly
