#pragma once
// Base of the program's check boxes and radio buttons: items in columns as tall as the control,
// one 16-bit value, a cursor item. Such a cluster reacts to keys and the mouse only while it has
// the focus: a click on an unfocused cluster just focuses it, and its items' hot keys ("~A~ll")
// do nothing from elsewhere. Up/Down move the cursor, Space or a released click presses an item.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/ctl.h"
#include "controls/record_field.h"

namespace tessaly {

class TCluster : public Ctl<finalcut::FWidget>, public TRecordField {
 public:
  // Items may mark a hot key with tildes, e.g. "~C~hannel".
  TCluster(finalcut::FWidget* parent, std::vector<std::string> items);
  ~TCluster() override;

  std::uint16_t value() const { return value_; }
  int current() const { return sel_; }
  int count() const { return int(items_.size()); }

  // What a click or Space on the item does.
  virtual void press(int item) = 0;
  // The cursor moved to item.
  virtual void movedTo(int item);
  virtual bool marked(int item) const = 0;

  // Record field: the value as uint16.
  std::size_t dataSize() const override { return sizeof(std::uint16_t); }
  void getData(void* rec) const override;
  void setData(const void* rec) override;

 protected:
  // icon: five cells with the mark at the third, e.g. " [ ] ".
  virtual const char* icon() const = 0;
  virtual const char* mark() const = 0;

  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;
  void onMouseDoubleClick(finalcut::FMouseEvent* ev) override;
  void onMouseUp(finalcut::FMouseEvent* ev) override;
  void onFocusIn(finalcut::FFocusEvent* ev) override;
  void onFocusOut(finalcut::FFocusEvent* ev) override;

  std::uint16_t value_ = 0;
  int sel_ = 0;

 private:
  struct Item {
    std::string text;  // without tildes
    int hotIndex;      // position of the hot key in text, -1 for none
  };
  int column(int item) const;
  int findSel(int x, int y) const;
  void moveSel(int item);
  void mouseDown(finalcut::FMouseEvent* ev);

  std::vector<Item> items_;
  int pressedItem_ = -1;
};

}  // namespace tessaly
