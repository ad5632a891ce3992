#pragma once
// A form's record as the concatenation of its controls' fields in insertion order, moved the
// way a dialog moves it: each field takes the next dataSize() bytes.
//
// A form lists its data-carrying controls once, hidden ones included, and implements
// TCommandTarget to hear their posted commands:
//   class TCloningForm : public TKVEDialog, public TCommandTarget {
//     ...  fields_.add({&rxFrequency_, &rxStep_, &txFrequency_, ...});
//     void setData(const void* rec) { fields_.setData(rec); rxFrequency_.setChannelStep(...); }
//     OK button: if (fields_.valid(cmOK)) endModal(cmOK);
//   };
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "controls/record_field.h"

namespace tessaly {

class TRecordFields {
 public:
  void add(TRecordField& field) { fields_.push_back(&field); }
  void add(std::initializer_list<TRecordField*> fields);

  const std::vector<TRecordField*>& fields() const { return fields_; }
  std::size_t dataSize() const;
  void getData(void* rec) const;
  void setData(const void* rec) const;
  // Asks each field in order and stops at the first that refuses; that control has shown its
  // message and holds the focus.
  bool valid(int command) const;

 private:
  std::vector<TRecordField*> fields_;
};

}  // namespace tessaly
