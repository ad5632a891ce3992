#pragma once
// Names the configuration being edited ("*NEW", "*DEFAULT" or the data file) at the right end
// of the menu bar line.
#include <final/final.h>

namespace tessaly {

class TCaptionView : public finalcut::FWidget {
 public:
  explicit TCaptionView(finalcut::FWidget* parent);

  const finalcut::FString& name() const { return nameText_; }
  // Redraws only when the text changes.
  void setName(const finalcut::FString& text);
  int drawCount() const { return drawCount_; }

 protected:
  void draw() override;

 private:
  finalcut::FString nameText_;
  int drawCount_ = 0;
};

}  // namespace tessaly
