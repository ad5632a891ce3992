#pragma once
// The scrollable text of one help topic with its cross-references: Tab and Shift-Tab move
// between references, Enter or a click follows one, Backspace goes back. A vertical scroll bar
// in the last column shows where the page is and scrolls with the mouse.
#include <final/final.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "ui/ctl.h"
#include "state/help_file.h"

namespace tessaly {

class THelpView : public Ctl<finalcut::FWidget> {
 public:
  THelpView(finalcut::FWidget* parent, const THelpFile& file);

  void showTopic(int context, bool remember = true);
  int topic() const { return topic_; }
  // The context of the selected reference, or -1.
  int selectedTarget() const;
  std::function<void(const std::string& title)> onTitle;
  int topLine() const { return top_; }

  void setGeometry(const finalcut::FPoint& pos, const finalcut::FSize& size,
                   bool adjust = true) override;
  void show() override;

 protected:
  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;
  void onWheel(finalcut::FWheelEvent* ev) override;

 private:
  struct Ref {
    int line;
    HelpLink link;
  };
  void scrollTo(int top);
  void syncScrollBar();
  void onScrollBar();
  void selectRef(int index);
  int pageHeight() const { return int(getHeight()); }
  int textWidth() const { return std::max(0, int(getWidth()) - 1); }
  int lineCount() const { return int(lines_.size()); }

  const THelpFile& file_;
  std::vector<HelpLine> lines_;
  std::vector<Ref> refs_;
  std::vector<int> history_;
  int topic_ = -1;
  int top_ = 0;
  int selected_ = -1;
  finalcut::FScrollbar vbar_{finalcut::Orientation::Vertical, this};
};

}  // namespace tessaly
