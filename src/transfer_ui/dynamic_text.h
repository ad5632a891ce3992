#pragma once
// A static text whose contents change while the window is shown. It keeps only a pointer: the
// text belongs to its owner and must outlive the view or be replaced first.
#include <final/final.h>

#include <string>

namespace tessaly {

class TDynamicText : public finalcut::FWidget {
 public:
  explicit TDynamicText(finalcut::FWidget* parent);

  // The shown text: an empty one while the pointer is null. '\n' breaks lines; long lines wrap
  // at blanks.
  std::string getText() const;
  void setText(const char* text);

 protected:
  void draw() override;

 private:
  const char* text_ = nullptr;
};

}  // namespace tessaly
