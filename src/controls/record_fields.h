#pragma once
// A form's record as the concatenation of its controls' fields in insertion order, moved the
// way a dialog moves it: each field takes the next dataSize() bytes.
//
// A form lists its data-carrying controls once, hidden ones included, and implements
// TCommandTarget to hear their posted commands:
//   class TCloningForm : public TKVEDialog, public TCommandTarget {
//     ...  fields_.add({&rxFrequency_, &rxStep_, &txFrequency_, ...});
//     void setData(const CloningChannelData& rec) { fields_.setData(&rec, sizeof rec); ... }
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
  // rec holds recordSize bytes, all of them the fields'. Fields that do not add up to the record
  // are the form's fault, found on its first use in any build: std::logic_error, and no byte
  // moves.
  void getData(void* rec, std::size_t recordSize) const;
  void setData(const void* rec, std::size_t recordSize) const;
  // Asks each field in order and stops at the first that refuses; that control has shown its
  // message and holds the focus.
  bool valid(int command) const;

 private:
  void checkSize(std::size_t recordSize) const;

  std::vector<TRecordField*> fields_;
};

}  // namespace tessaly
