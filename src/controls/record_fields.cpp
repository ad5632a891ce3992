/*
 * Copies a record to or from its controls with a byte pointer that advances by each field's
 * dataSize(). The order of the add calls is therefore the record's layout. The controls are not
 * owned and must outlive their use here.
 */
#include "controls/record_fields.h"

#include <stdexcept>

namespace tessaly {

void TRecordFields::add(std::initializer_list<TRecordField*> fields) {
  for (TRecordField* f : fields) fields_.push_back(f);
}

std::size_t TRecordFields::dataSize() const {
  std::size_t n = 0;
  for (const TRecordField* f : fields_) n += f->dataSize();
  return n;
}

// Runs before the first copy. Fields of 2, 4 and 8 bytes need a 14-byte record; only the sum is
// compared, not the order.
void TRecordFields::checkSize(std::size_t recordSize) const {
  if (dataSize() != recordSize)
    throw std::logic_error("the fields hold " + std::to_string(dataSize()) + " bytes of a " +
                           std::to_string(recordSize) + "-byte record");
}

void TRecordFields::getData(void* rec, std::size_t recordSize) const {
  checkSize(recordSize);
  auto* p = static_cast<unsigned char*>(rec);
  for (const TRecordField* f : fields_) {
    f->getData(p);
    p += f->dataSize();
  }
}

void TRecordFields::setData(const void* rec, std::size_t recordSize) const {
  checkSize(recordSize);
  const auto* p = static_cast<const unsigned char*>(rec);
  for (TRecordField* f : fields_) {
    f->setData(p);
    p += f->dataSize();
  }
}

bool TRecordFields::valid(int command) const {
  for (TRecordField* f : fields_)
    if (!f->valid(command)) return false;
  return true;
}

}  // namespace tessaly
