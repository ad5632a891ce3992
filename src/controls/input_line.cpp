/*
 * Runs a one-line editor: key and mouse handlers change the text, cursor, scroll offset and
 * selection, all kept as offsets from 0 into data_, and draw() shows the result. Typed characters
 * pass through typeChar to acceptEdit, where a validator may extend or refuse the new text before
 * it is stored. Backspace and Del change the text first, and checkValid puts the saved State back
 * if the validator objects. focused_ remembers the last focus state reported, so focusChanged runs
 * once per change, whether an event, setFocus or draw() noticed it.
 */
#include "controls/input_line.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "messages/commands.h"
#include "controls/control_support.h"
#include "ui/message_box.h"
#include "ui/posted_events.h"

namespace fc = finalcut;
using fc::FKey;

namespace tessaly {

TInputLine::TInputLine(fc::FWidget* parent, int bufferSize,
                       std::unique_ptr<TPictureValidator> validator)
    : Ctl<fc::FWidget>{parent},
      bufferSize_(std::max(1, bufferSize)),
      validator_(std::move(validator)) {
  setFocusable();
}

TInputLine::~TInputLine() { cancelPostedEvents(this); }

void TInputLine::setText(const std::string& text) {
  data_ = text.substr(0, std::size_t(maxLength()));
  // The cursor is clamped before firstPos_, which is then limited by it.
  curPos_ = std::min(curPos_, int(data_.size()));
  selStart_ = std::min(selStart_, int(data_.size()));
  selEnd_ = std::min(selEnd_, int(data_.size()));
  anchor_ = std::min(anchor_, int(data_.size()));
  firstPos_ = std::min(firstPos_, curPos_);
}

void TInputLine::setOverwrite(bool overwrite) {
  overwrite_ = overwrite;
  redraw();
}

void TInputLine::selectAll(bool enable) {
  selStart_ = 0;
  curPos_ = selEnd_ = enable ? int(data_.size()) : 0;
  // Scrolls so that the cursor fits in the last column: 20 characters at width 12 give offset 10,
  // showing characters 10 to 19 in columns 2 to 11.
  firstPos_ = std::max(0, curPos_ - int(getWidth()) + 2);
  // Skipped while draw() runs, because syncFocus can lead here from inside it.
  if (!drawing_) redraw();
}

bool TInputLine::setFocus(bool enable) {
  const bool r = Ctl<fc::FWidget>::setFocus(enable);
  syncFocus();
  return r;
}

void TInputLine::getData(void* rec) const {
  auto* out = static_cast<char*>(rec);
  // Clearing first pads the field: with bufferSize_ 10, "145.5" is followed by five NULs. Copying
  // at most maxLength() bytes keeps the last byte NUL.
  std::memset(out, 0, std::size_t(bufferSize_));
  std::memcpy(out, data_.data(), std::min(data_.size(), std::size_t(maxLength())));
}

void TInputLine::setData(const void* rec) {
  const auto* in = static_cast<const char*>(rec);
  const std::size_t n = ::strnlen(in, std::size_t(maxLength()));
  data_.assign(in, n);
  selectAll(true);
}

bool TInputLine::valid(int command) {
  if (validator_ && command != cmCancel && command != cmValid && !validator_->isValid(data_)) {
    messageBox(validator_->errorText(), mfError | mfOKButton);
    select();
    return false;
  }
  return true;
}

void TInputLine::focusChanged(bool focused) { selectAll(focused); }

void TInputLine::select() { focusControl(this); }

void TInputLine::syncFocus() {
  const bool f = hasFocus();
  if (f == focused_) return;
  // Stored before the call: focusChanged may redraw, and the draw comes back here, where it must
  // find nothing left to report.
  focused_ = f;
  focusChanged(f);
}

TInputLine::State TInputLine::saveState() const {
  return State{data_, curPos_, firstPos_, selStart_, selEnd_, anchor_};
}

void TInputLine::restoreState(const State& s) {
  data_ = s.data;
  curPos_ = s.curPos;
  firstPos_ = s.firstPos;
  selStart_ = s.selStart;
  selEnd_ = s.selEnd;
  anchor_ = s.anchor;
}

bool TInputLine::checkValid(const State& before) {
  if (!validator_) return true;
  // Checked on a copy, since the validator may alter the text; a refusal brings back the cursor
  // and selection as well.
  std::string t = data_;
  if (!validator_->isValidInput(t, true)) {
    restoreState(before);
    return false;
  }
  data_ = t.substr(0, std::size_t(maxLength()));
  return true;
}

// Stores the edit only if the validator takes it, else returns false with the line untouched. If
// the validator extends "145" to "145.", a cursor at 3 moves to 4.
bool TInputLine::acceptEdit(std::string text, int cursor) {
  if (validator_) {
    std::string t = text;
    if (!validator_->isValidInput(t, false)) return false;
    if (int(t.size()) > maxLength()) t.resize(std::size_t(maxLength()));
    // Filled-in literals put the cursor after them when typing at the end.
    if (cursor >= int(text.size()) && t.size() > text.size()) cursor = int(t.size());
    text = t;
  }
  data_ = text;
  curPos_ = std::min(cursor, int(data_.size()));
  return true;
}

void TInputLine::typeChar(char c) {
  deleteSelect();
  const int len = int(data_.size());
  if (overwrite_ && curPos_ < len) {
    std::string t = data_;
    t[std::size_t(curPos_)] = c;
    if (acceptEdit(t, curPos_ + 1)) return;
    // Typing over a literal of the mask (the point of a frequency) goes on behind it.
    const char under = data_[std::size_t(curPos_)];
    // With the cursor on the point of "145.50000", a 7 refused there is tried at index 4, giving
    // "145.70000" and cursor 5 if accepted.
    if (validator_ && curPos_ + 1 < len && !std::isalnum(static_cast<unsigned char>(under))) {
      t = data_;
      t[std::size_t(curPos_ + 1)] = c;
      acceptEdit(t, curPos_ + 2);
    }
    return;
  }
  if (len < maxLength()) {
    std::string t = data_;
    t.insert(std::size_t(curPos_), 1, c);
    acceptEdit(t, curPos_ + 1);
  }
}

// Leaves selStart_ and selEnd_ as they were; handleKey resets them once the key is done.
void TInputLine::deleteSelect() {
  if (selStart_ < selEnd_) {
    data_.erase(std::size_t(selStart_), std::size_t(selEnd_ - selStart_));
    curPos_ = selStart_;
  }
}

void TInputLine::adjustSelectBlock() {
  selStart_ = std::min(curPos_, anchor_);
  selEnd_ = std::max(curPos_, anchor_);
}

bool TInputLine::canScroll(int delta) const {
  if (delta < 0) return firstPos_ > 0;
  // Two columns are kept as margins: at width 12, 10 characters from offset 0 fit, while 11 can
  // scroll.
  if (delta > 0) return int(data_.size()) - firstPos_ + 2 > int(getWidth());
  return false;
}

int TInputLine::mousePos(int x) const {
  // x counts from 1 and the text starts in column 2, so with firstPos_ 0 column 5 is index 3;
  // column 1 counts as column 2.
  const int pos = std::max(x - 1, 1) + firstPos_ - 1;
  return std::clamp(pos, 0, int(data_.size()));
}

void TInputLine::keepCursorVisible() {
  if (firstPos_ > curPos_) firstPos_ = curPos_;
  const int i = curPos_ - int(getWidth()) + 2;
  if (firstPos_ < i) firstPos_ = i;
}

void TInputLine::handleKey(fc::FKeyEvent* ev) {
  const State before = saveState();
  FKey key = ctrlToArrow(ev->key());
  bool extend = false;
  switch (key) {
    case FKey::Shift_left:
      key = FKey::Left;
      extend = true;
      break;
    case FKey::Shift_right:
      key = FKey::Right;
      extend = true;
      break;
    case FKey::Shift_home:
      key = FKey::Home;
      extend = true;
      break;
    case FKey::Shift_end:
      key = FKey::End;
      extend = true;
      break;
    default:
      break;
  }
  if (extend) anchor_ = (curPos_ == selEnd_) ? selStart_ : selEnd_;

  const int len = int(data_.size());
  switch (key) {
    case FKey::Left:
      if (curPos_ > 0) --curPos_;
      break;
    case FKey::Right:
      if (curPos_ < len) ++curPos_;
      break;
    case FKey::Home:
      curPos_ = 0;
      break;
    case FKey::End:
      curPos_ = len;
      break;
    case FKey::Backspace:
    case FKey::Erase:
      if (selStart_ < selEnd_) {
        deleteSelect();
      } else if (curPos_ > 0) {
        data_.erase(std::size_t(curPos_ - 1), 1);
        --curPos_;
        if (firstPos_ > 0) --firstPos_;
      }
      checkValid(before);
      break;
    case FKey::Del_char:
      // Without a selection, the character under the cursor becomes one, so deleteSelect handles
      // both cases; at the end of the text nothing is removed.
      if (selStart_ == selEnd_ && curPos_ < len) {
        selStart_ = curPos_;
        selEnd_ = curPos_ + 1;
      }
      deleteSelect();
      checkValid(before);
      break;
    case FKey::Insert:
      overwrite_ = !overwrite_;
      break;
    case FKey::Ctrl_y:
      data_.clear();
      curPos_ = 0;
      break;
    default: {
      // Keys passed to the toolkit return early, so the selection survives and the event is not
      // accepted here.
      const auto code = static_cast<std::uint32_t>(key);
      if (const char c = asciiChar(key)) {
        typeChar(c);
      } else if (code < 0x20 || code >= 0x01000000) {
        // Not ours: Tab, Enter, Esc, function keys, Alt combinations.
        fc::FWidget::onKeyPress(ev);
        return;
      }
      // Characters beyond ASCII have no place in the record's byte texts.
      break;
    }
  }
  if (extend) {
    adjustSelectBlock();
  } else {
    selStart_ = selEnd_ = 0;
  }
  keepCursorVisible();
  redraw();
  ev->accept();
}

void TInputLine::draw() {
  const int w = int(getWidth());
  if (w <= 0) return;
  // The focus can also move without focus events (setWidgetFocus).
  drawing_ = true;
  syncFocus();
  drawing_ = false;
  const bool focused = hasFocus();
  TColorPair text = inputLineColor(focused ? 2 : 1);
  if (!isEnabled()) {
    const auto& theme = getColorTheme();
    text = {theme->inputfield_inactive_fg, theme->inputfield_inactive_bg};
  }
  std::string row(std::size_t(w), ' ');
  // The width test also keeps w - 2 from turning negative and wrapping as a size_t.
  if (w > 2 && firstPos_ < int(data_.size()))
    row.replace(1, std::min(std::size_t(w - 2), data_.size() - std::size_t(firstPos_)), data_,
                std::size_t(firstPos_), std::size_t(w - 2));
  setColor(text.fg, text.bg);
  print() << fc::FPoint{1, 1} << fc::FString{row};

  const TColorPair arrow = inputLineColor(4);
  if (canScroll(1)) {
    setColor(arrow.fg, arrow.bg);
    print() << fc::FPoint{w, 1} << fc::UniChar::BlackRightPointingPointer;
  }
  if (focused) {
    if (canScroll(-1)) {
      setColor(arrow.fg, arrow.bg);
      print() << fc::FPoint{1, 1} << fc::UniChar::BlackLeftPointingPointer;
    }
    // Clips the selection to the visible text: 3 to 8 at offset 5 and width 12 gives l 0 and r 3,
    // printed from column 2.
    const int l = std::max(0, selStart_ - firstPos_);
    const int r = std::min(w - 2, selEnd_ - firstPos_);
    if (l < r) {
      const TColorPair sel = inputLineColor(3);
      setColor(sel.fg, sel.bg);
      markFocus(true);
      print() << fc::FPoint{l + 2, 1}
              << fc::FString{row.substr(std::size_t(l + 1), std::size_t(r - l))};
      markFocus(false);
    }
  }
  // The visibility first: placing the cursor passes it on to the window.
  setVisibleCursor(focused);
  setCursorPos(fc::FPoint{curPos_ - firstPos_ + 2, 1});
}

void TInputLine::onKeyPress(fc::FKeyEvent* ev) {
  if (dialogTakesKey(this, ev)) return;
  handleKey(ev);
}

void TInputLine::onMouseDown(fc::FMouseEvent* ev) {
  if (ev->getButton() != fc::MouseButton::Left) return;
  // Focus first: gaining it selects all and moves the cursor, which would undo the position set
  // below.
  if (!hasFocus()) select();
  // From here x counts from 0. The outer columns scroll by one when there is more text that way;
  // otherwise they place the cursor like any other.
  const int x = ev->getX() - 1;
  const int delta = x <= 0 ? -1 : (x >= int(getWidth()) - 1 ? 1 : 0);
  if (delta != 0 && canScroll(delta)) {
    firstPos_ += delta;
  } else {
    anchor_ = curPos_ = mousePos(x + 1);
    adjustSelectBlock();
    dragging_ = true;
  }
  redraw();
}

void TInputLine::onMouseMove(fc::FMouseEvent* ev) {
  // Only a press that placed the cursor starts a drag; anchor_ stays put while the cursor end
  // moves.
  if (!dragging_) return;
  curPos_ = mousePos(ev->getX());
  adjustSelectBlock();
  keepCursorVisible();
  redraw();
}

void TInputLine::onMouseUp(fc::FMouseEvent*) { dragging_ = false; }

void TInputLine::onMouseDoubleClick(fc::FMouseEvent* ev) {
  if (ev->getButton() != fc::MouseButton::Left) return;
  selectAll(true);
}

void TInputLine::onFocusIn(fc::FFocusEvent* ev) {
  Ctl<fc::FWidget>::onFocusIn(ev);
  syncFocus();
  redraw();
}

void TInputLine::onFocusOut(fc::FFocusEvent* ev) {
  Ctl<fc::FWidget>::onFocusOut(ev);
  syncFocus();
  redraw();
}

}  // namespace tessaly
