#pragma once
// A control that carries a field of its form's record. A form moves its whole record by walking
// its fields in insertion order, each taking dataSize() bytes (see TRecordFields).
#include <cstddef>

namespace tessaly {

class TRecordField {
 public:
  virtual ~TRecordField() = default;

  virtual std::size_t dataSize() const = 0;
  // rec points at this control's field inside the record.
  virtual void getData(void* rec) const = 0;
  virtual void setData(const void* rec) = 0;
  // The control's own check before the dialog closes with command; a refusing control has
  // shown its message and taken the focus.
  virtual bool valid(int command) {
    (void)command;
    return true;
  }
};

}  // namespace tessaly
