#pragma once
// The program's one-line text field: a fixed-size text buffer that is the field's part of the
// form's record, insert and overwrite mode, a selection, an optional picture mask checked while
// typing and before the dialog closes, and horizontal scrolling with arrows at the ends.
#include <final/final.h>

#include <memory>
#include <string>

#include "ui/ctl.h"
#include "controls_core/picture_validator.h"
#include "controls/record_field.h"

namespace tessaly {

class TInputLine : public Ctl<finalcut::FWidget>, public TRecordField {
 public:
  // bufferSize counts the record field's terminating NUL: the line holds bufferSize - 1
  // characters at most. The line owns the validator (may be null).
  TInputLine(finalcut::FWidget* parent, int bufferSize,
             std::unique_ptr<TPictureValidator> validator = nullptr);
  ~TInputLine() override;

  // Accessors
  finalcut::FString getClassName() const override { return "TInputLine"; }
  const std::string& text() const { return data_; }
  int bufferSize() const { return bufferSize_; }
  int maxLength() const { return bufferSize_ - 1; }
  bool isOverwrite() const { return overwrite_; }
  int cursorPos() const { return curPos_; }
  int selectionStart() const { return selStart_; }
  int selectionEnd() const { return selEnd_; }
  TPictureValidator* validator() const { return validator_.get(); }

  // Mutators
  // Replaces the text (cut to maxLength()); the caller redraws.
  void setText(const std::string& text);
  void setOverwrite(bool overwrite);
  // Selects the whole text with the cursor at its end, or selects nothing with the cursor at
  // the start.
  void selectAll(bool enable);
  bool setFocus(bool enable = true) override;

  // Record field: the text buffer, NUL-terminated and NUL-padded to bufferSize bytes.
  std::size_t dataSize() const override { return std::size_t(bufferSize_); }
  void getData(void* rec) const override;
  void setData(const void* rec) override;
  bool valid(int command) override;

 protected:
  // The focus arrived or left (also when its window lost or regained it).
  virtual void focusChanged(bool focused);
  // Keys the dialog did not take: editing keys and characters.
  virtual void handleKey(finalcut::FKeyEvent* ev);
  // Takes the focus the way Tab would.
  void select();

  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;
  void onMouseMove(finalcut::FMouseEvent* ev) override;
  void onMouseUp(finalcut::FMouseEvent* ev) override;
  void onMouseDoubleClick(finalcut::FMouseEvent* ev) override;
  void onFocusIn(finalcut::FFocusEvent* ev) override;
  void onFocusOut(finalcut::FFocusEvent* ev) override;

 private:
  struct State {
    std::string data;
    int curPos, firstPos, selStart, selEnd, anchor;
  };
  void syncFocus();
  void typeChar(char c);
  bool acceptEdit(std::string text, int cursor);
  bool checkValid(const State& before);
  void deleteSelect();
  void adjustSelectBlock();
  bool canScroll(int delta) const;
  int mousePos(int x) const;
  void keepCursorVisible();
  State saveState() const;
  void restoreState(const State& s);

  std::string data_;
  int bufferSize_;
  std::unique_ptr<TPictureValidator> validator_;
  int curPos_ = 0, firstPos_ = 0, selStart_ = 0, selEnd_ = 0, anchor_ = 0;
  bool overwrite_ = false;
  bool focused_ = false;
  bool dragging_ = false;
  bool drawing_ = false;
};

}  // namespace tessaly
