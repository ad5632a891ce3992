/*
 * Checks that TRecordFields deals a record out to its fields in the order they were added,
 * collects it again, and throws before moving a byte when the size is wrong.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "controls/record_fields.h"

using namespace tessaly;

namespace {

// A field of n bytes that stores the bytes it is given.
class Bytes : public TRecordField {
 public:
  // n may be at most 8, the size of held_.
  explicit Bytes(std::size_t n) : n_(n) {}
  std::size_t dataSize() const override { return n_; }
  void getData(void* rec) const override { std::memcpy(rec, held_, n_); }
  void setData(const void* rec) override { std::memcpy(held_, rec, n_); }

 private:
  std::size_t n_;
  unsigned char held_[8]{};
};

TEST(RecordFields, MoveTheirBytesInOrder) {
  Bytes a{2}, b{3};
  TRecordFields fields;
  fields.add({&a, &b});
  const unsigned char in[5] = {1, 2, 3, 4, 5};
  fields.setData(in, sizeof in);
  unsigned char out[5] = {};
  fields.getData(out, sizeof out);
  EXPECT_EQ(0, std::memcmp(in, out, sizeof in));
}

TEST(RecordFields, RefuseARecordTheyDoNotAddUpTo) {
  Bytes a{2}, b{3};
  TRecordFields fields;
  fields.add({&a, &b});
  // One byte below and one above the sum 2 + 3 = 5; rec has 6 bytes, enough for both.
  for (std::size_t size : {4u, 6u}) {
    unsigned char rec[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_THROW(fields.getData(rec, size), std::logic_error) << size;
    EXPECT_THROW(fields.setData(rec, size), std::logic_error) << size;
    for (unsigned char c : rec) EXPECT_EQ(9, c) << "a byte moved for size " << size;
  }
}

}  // namespace
