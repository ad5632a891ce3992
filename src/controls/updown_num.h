#pragma once
// A number of milliseconds stepped with "+" and "-" (keys or the markers "|+|-|") within a
// range, no wrap-around; drawn as "<value> msec |+|-|".
#include <cstdint>
#include <string>

#include "controls/marker_view.h"
#include "controls/record_field.h"

namespace tessaly {

class TUpdownNum : public TMarkerView, public TRecordField {
 public:
  // The start value is not checked against the range.
  TUpdownNum(finalcut::FWidget* parent, std::int32_t value, std::int32_t minValue,
             std::int32_t maxValue, std::int32_t step);

  finalcut::FString getClassName() const override { return "TUpdownNum"; }
  std::int32_t value() const { return value_; }
  const std::string& text() const { return text_; }

  // One step up or down when the result stays within the range; otherwise nothing.
  virtual void stepValue(bool up);

  // Record field: the value as int32. setData ignores a value outside the range.
  std::size_t dataSize() const override { return sizeof(std::int32_t); }
  void getData(void* rec) const override;
  void setData(const void* rec) override;

 protected:
  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;

 private:
  void setValue(std::int32_t v);

  std::int32_t value_, minValue_, maxValue_, step_;
  std::string text_;
};

}  // namespace tessaly
