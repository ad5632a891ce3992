#pragma once
// Shows one text of a fixed list, "|<|>|" at its right end. Left/Right (also Ctrl+S/Ctrl+D),
// Space, "+" and "-" or a click on a marker cycle through the list with wrap-around; each change
// made by the user posts the control's command with the new index as infoInt.
#include <cstdint>

#include "controls/marker_view.h"
#include "controls/record_field.h"
#include "data/value_lists.h"

namespace tessaly {

class TSelectText : public TMarkerView, public TRecordField {
 public:
  // items: count constant texts that outlive the control. command: posted after each change,
  // 0 for none.
  TSelectText(finalcut::FWidget* parent, const char* const* items, int count, int command = 0);
  TSelectText(finalcut::FWidget* parent, const ValueList& list, int command = 0);

  finalcut::FString getClassName() const override { return "TSelectText"; }
  int index() const { return index_; }
  int count() const { return count_; }
  int command() const { return command_; }
  // The text shown, or "" for an empty list.
  const char* currentText() const;

  // A user's choice: index i (when in the list), the command posted, redrawn.
  virtual void selectItem(int i);

  // Record field: the index as uint16. setData ignores a value outside the list.
  std::size_t dataSize() const override { return sizeof(std::uint16_t); }
  void getData(void* rec) const override;
  void setData(const void* rec) override;

 protected:
  // Switches the list without posting; the index goes back to 0.
  void setList(const char* const* items, int count);

  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;

 private:
  const char* const* items_;
  std::uint16_t index_ = 0;
  std::uint16_t count_;
  std::uint16_t command_;
};

}  // namespace tessaly
