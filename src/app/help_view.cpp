#include "app/help_view.h"

#include <algorithm>

#include "controls/control_support.h"
#include "messages/messages.h"

namespace fc = finalcut;

namespace tessaly {

THelpView::THelpView(fc::FWidget* parent, const THelpFile& file)
    : Ctl<fc::FWidget>{parent}, file_(file) {
  setFocusable();
  vbar_.setMinimum(0);
  vbar_.setValue(0);
  vbar_.unsetFocusable();
  vbar_.addCallback("change-value", [this] { onScrollBar(); });
}

void THelpView::setGeometry(const fc::FPoint& pos, const fc::FSize& size, bool adjust) {
  Ctl<fc::FWidget>::setGeometry(pos, size, adjust);
  // The bar takes the last column, the one textWidth leaves out.
  vbar_.setGeometry(fc::FPoint{int(getWidth()), 1}, fc::FSize{1, getHeight()}, adjust);
  syncScrollBar();
}

// The bar is not drawn with the window's first show; draw it once the view is up.
void THelpView::show() {
  Ctl<fc::FWidget>::show();
  syncScrollBar();
}

void THelpView::syncScrollBar() {
  // The range is that of top_, not of the lines: 50 lines on a page of 20 give 0 to 30, and a
  // topic that fits gives 0 to 0.
  vbar_.setRange(0, std::max(0, lineCount() - pageHeight()));
  vbar_.setPageSize(lineCount(), pageHeight());
  vbar_.setValue(top_);
  vbar_.calculateSliderValues();
  if (vbar_.isShown()) vbar_.redraw();
}

// Only a jump takes the bar's own value; the other kinds of scrolling are worked out from top_,
// and scrollTo then sets the bar to the result.
void THelpView::onScrollBar() {
  switch (vbar_.getScrollType()) {
    case fc::FScrollbar::ScrollType::Jump:
      scrollTo(vbar_.getValue());
      break;
    case fc::FScrollbar::ScrollType::StepBackward:
      scrollTo(top_ - 1);
      break;
    case fc::FScrollbar::ScrollType::StepForward:
      scrollTo(top_ + 1);
      break;
    case fc::FScrollbar::ScrollType::PageBackward:
      scrollTo(top_ - pageHeight());
      break;
    case fc::FScrollbar::ScrollType::PageForward:
      scrollTo(top_ + pageHeight());
      break;
    case fc::FScrollbar::ScrollType::WheelUp:
      scrollTo(top_ - 3);
      break;
    case fc::FScrollbar::ScrollType::WheelDown:
      scrollTo(top_ + 3);
      break;
    case fc::FScrollbar::ScrollType::None:
      break;
  }
}

void THelpView::showTopic(int context, bool remember) {
  if (remember && topic_ >= 0) history_.push_back(topic_);
  topic_ = context;
  lines_.clear();
  refs_.clear();
  const HelpTopic* t = file_.topic(context);
  if (t) {
    lines_ = t->lines;
  } else {
    lines_.push_back(HelpLine{msg::kNoHelp, {}});
    lines_.push_back(HelpLine{});
    lines_.push_back(parseHelpLine(msg::kSeeContents));
  }
  for (int i = 0; i < lineCount(); ++i)
    for (const HelpLink& l : lines_[std::size_t(i)].links) refs_.push_back(Ref{i, l});
  top_ = 0;
  selected_ = refs_.empty() ? -1 : 0;
  if (onTitle) onTitle(t ? t->title : msg::kTitleHelp);
  syncScrollBar();
  redraw();
}

int THelpView::selectedTarget() const {
  return selected_ < 0 ? -1 : refs_[std::size_t(selected_)].link.target;
}

void THelpView::scrollTo(int top) {
  // The order of the two limits matters: with 5 lines on a page of 20 the first gives -15, and the
  // second brings that back to 0.
  top = std::min(top, lineCount() - pageHeight());
  top_ = std::max(0, top);
  syncScrollBar();
  redraw();
}

void THelpView::selectRef(int index) {
  if (refs_.empty()) return;
  const int n = int(refs_.size());
  // Wraps round in both directions: with three references, -1 becomes 2 and 3 becomes 0. The added
  // n is needed because % keeps the minus sign in C++.
  selected_ = ((index % n) + n) % n;
  const int line = refs_[std::size_t(selected_)].line;
  if (line < top_)
    top_ = line;
  else if (line >= top_ + pageHeight())
    top_ = line - pageHeight() + 1;
  syncScrollBar();
  redraw();
}

void THelpView::draw() {
  const std::size_t w = std::size_t(textWidth());
  const auto normal = [] { setColor(fc::FColor::Black, fc::FColor::LightGray); };
  for (int row = 0; row < pageHeight(); ++row) {
    const int i = top_ + row;
    normal();
    print() << fc::FPoint{1, row + 1} << fc::FString(w, L' ');
    if (i >= lineCount()) continue;
    const HelpLine& line = lines_[std::size_t(i)];
    const fc::FString text{line.text};
    print() << fc::FPoint{1, row + 1} << text.left(w);
    for (std::size_t r = 0; r < refs_.size(); ++r) {
      if (refs_[r].line != i) continue;
      const HelpLink& l = refs_[r].link;
      if (std::size_t(l.column) >= w) continue;
      const bool chosen = int(r) == selected_ && hasFocus();
      if (chosen)
        setColor(fc::FColor::White, fc::FColor::Blue);
      else
        setColor(fc::FColor::Blue, fc::FColor::Cyan);
      markFocus(chosen);
      print() << fc::FPoint{l.column + 1, row + 1}
              << text.mid(std::size_t(l.column) + 1, std::size_t(l.length))
                     .left(w - std::size_t(l.column));
      markFocus(false);
    }
  }
}

void THelpView::onKeyPress(fc::FKeyEvent* ev) {
  switch (ev->key()) {
    case fc::FKey::Up:
      scrollTo(top_ - 1);
      break;
    case fc::FKey::Down:
      scrollTo(top_ + 1);
      break;
    case fc::FKey::Page_up:
      scrollTo(top_ - pageHeight());
      break;
    case fc::FKey::Page_down:
      scrollTo(top_ + pageHeight());
      break;
    case fc::FKey::Home:
      scrollTo(0);
      break;
    case fc::FKey::End:
      // Deliberately past the end; scrollTo cuts it down to the last full page.
      scrollTo(lineCount());
      break;
    case fc::FKey::Tab:
      selectRef(selected_ + 1);
      break;
    case fc::FKey::Back_tab:
      selectRef(selected_ - 1);
      break;
    case fc::FKey::Return:
    case fc::FKey::Enter:
      if (selectedTarget() >= 0) showTopic(selectedTarget());
      break;
    case fc::FKey::Backspace:
    case fc::FKey::Erase:
      if (!history_.empty()) {
        const int back = history_.back();
        history_.pop_back();
        // Going back isn't remembered, or Backspace would swap between two topics for ever.
        showTopic(back, false);
      }
      break;
    default:
      Ctl<fc::FWidget>::onKeyPress(ev);
      return;
  }
  ev->accept();
}

void THelpView::onMouseDown(fc::FMouseEvent* ev) {
  if (ev->getButton() != fc::MouseButton::Left) return;
  // Mouse positions count from 1 within the view, lines and link columns from 0.
  const int line = top_ + ev->getY() - 1, col = ev->getX() - 1;
  for (std::size_t r = 0; r < refs_.size(); ++r) {
    const HelpLink& l = refs_[r].link;
    if (refs_[r].line == line && col >= l.column && col < l.column + l.length) {
      // showTopic empties refs_, which l points into. The target is passed by value, but l must
      // not be used after this call.
      showTopic(l.target);
      return;
    }
  }
}

void THelpView::onWheel(fc::FWheelEvent* ev) {
  if (ev->getWheel() == fc::MouseWheel::Up) scrollTo(top_ - 3);
  if (ev->getWheel() == fc::MouseWheel::Down) scrollTo(top_ + 3);
}

}  // namespace tessaly
