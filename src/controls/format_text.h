#pragma once
// A static text that shows one integer through a printf format, e.g. "\003Channel %02d"; a line
// starting with character code 3 is centred.
#include <final/final.h>

#include <cstdint>
#include <string>

namespace tessaly {

class TFormatText : public finalcut::FWidget {
 public:
  // format: a constant with one int conversion that outlives the view, or null (shows nothing).
  TFormatText(finalcut::FWidget* parent, const char* format);

  finalcut::FString getClassName() const override { return "TFormatText"; }
  std::int32_t value() const { return value_; }
  // The format applied to the value, at most 255 characters.
  std::string getText() const;

  // Sets the value and redraws.
  void setValue(std::int32_t value);

 protected:
  void draw() override;

 private:
  const char* format_;
  std::int32_t value_ = 0;
};

}  // namespace tessaly
