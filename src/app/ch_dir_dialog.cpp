/*
 * Lets the user browse folders and then make one the process's current directory. Browsing changes
 * only dir_, the folder being listed; the process moves only when confirm() succeeds. The name
 * line is the common input: selecting a row fills it, and both Chdir and OK read it back through
 * typed().
 */
#include "app/ch_dir_dialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "messages/shown_text.h"
#include "ui/message_box.h"
#include "messages/messages.h"

namespace fc = finalcut;
namespace fs = std::filesystem;

namespace tessaly {

TChDirDialog::TChDirDialog(fc::FWidget* parent)
    : TKVEDialog{parent, "Change Directory", 16, 2, 64, 20} {
  centre();
  name_.setLabelText("Directory &name");
  name_.setLabelOrientation(fc::FLineEdit::LabelOrientation::Above);
  name_.unsetShadow();
  place(name_, 3, 3, 45, 4);
  place(treeLabel_, 2, 5, 18, 6);
  treeLabel_.setAccelWidget(&tree_);
  place(tree_, 3, 6, 33, 16);
  place(ok_, 35, 6, 45, 7);
  place(chdir_, 35, 9, 45, 10);
  place(revert_, 35, 12, 45, 13);
  place(help_, 35, 15, 45, 16);

  // Rows count from 1 while subdirs_ counts from 0, so row 1 in /home/a is ".." and puts "/home/"
  // in the name line. The path comes from subdirs_, not the row's text, which has been through
  // shownText().
  tree_.addCallback("row-changed", [this] {
    const std::size_t i = tree_.currentItem();
    if (i < 1 || i > subdirs_.size()) return;
    name_.load(fc::FString{(fs::path(dir_) / subdirs_[i - 1]).lexically_normal().string()});
    name_.redraw();
  });
  tree_.addCallback("clicked", [this] { chdirButton(); });
  focusOrder = {&name_, &tree_, &ok_, &chdir_, &revert_, &help_};

  std::error_code ec;
  showDirectory(fs::current_path(ec).string());
  name_.setFocus();
}

void TChDirDialog::handleCommand(int command, int, void*) {
  switch (command) {
    case cmOK:
      confirm();
      break;
    case cmChDir:
      chdirButton();
      break;
    case cmRevert: {
      std::error_code ec;
      showDirectory(fs::current_path(ec).string());
      break;
    }
    default:
      handleStandardCommand(command);
      break;
  }
}

// Relative names are resolved against the listed folder, which may differ from the process's
// directory. Trailing slashes go, so "/home/" gives "/home", but a lone "/" stays.
std::string TChDirDialog::typed() const {
  fs::path p = name_.getText().trim().toString();
  if (p.empty()) return dir_;
  if (p.is_relative()) p = fs::path(dir_) / p;
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

void TChDirDialog::showDirectory(const std::string& dir) {
  dir_ = dir;
  subdirs_.clear();
  std::error_code ec;
  // A folder that can't be opened sets ec and yields no entries; e2 is separate so that one
  // unreadable entry doesn't end the walk.
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    const std::string n = it->path().filename().string();
    if (it->is_directory(e2) && n[0] != '.') subdirs_.push_back(n);
  }
  std::sort(subdirs_.begin(), subdirs_.end());
  // Added after the sort so that it stays the first row; the root has no parent to offer.
  if (dir_ != "/") subdirs_.insert(subdirs_.begin(), "..");
  tree_.clear();
  for (const std::string& s : subdirs_) tree_.insert(fc::FString{shownText(s + "/")});
  tree_.redraw();
  name_.load(fc::FString{dir_});
  name_.redraw();
}

void TChDirDialog::chdirButton() {
  std::error_code ec;
  const std::string d = typed();
  if (fs::is_directory(d, ec))
    showDirectory(d);
  else
    messageBox(msg::kInvalidDirectory, mfError | mfOKButton);
}

// On failure the dialog stays open with the typed name, so it can be corrected.
void TChDirDialog::confirm() {
  std::error_code ec;
  fs::current_path(typed(), ec);
  if (ec) {
    messageBox(msg::kInvalidDirectory, mfError | mfOKButton);
    return;
  }
  endModal(cmOK);
}

bool TChDirDialog::preKey(fc::FWidget* source, fc::FKeyEvent* ev) {
  const fc::FKey k = ev->key();
  if (k != fc::FKey::Return && k != fc::FKey::Enter) return false;
  if (source == &tree_) {
    chdirButton();
    return true;
  }
  // A focused button must get Return itself, or Chdir and Revert would act as OK.
  if (!dynamic_cast<fc::FButton*>(source)) {
    confirm();  // OK is the default button
    return true;
  }
  return false;
}

}  // namespace tessaly
