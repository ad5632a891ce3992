/*
 * Lists a folder's matching files and subfolders and turns the name field into a full path, which
 * is either a place to go or a file to accept. Return and the action button go through act(),
 * which closes the dialog only when valid() agrees. valid() relies on baseValid(), which also
 * navigates: a mask or folder changes dir_ or mask_, calls list() again and answers false. A
 * double click runs the same check with cmOK, so it can enter a folder but never close. entries_
 * and the rows of files_ are filled in the same order and must stay so, because rows are looked up
 * by index.
 */
#include "app/my_file_dialog.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "ui/message_box.h"
#include "messages/messages.h"
#include "messages/shown_text.h"

namespace fc = finalcut;
namespace fs = std::filesystem;

namespace tessaly {
namespace {

std::string upper(std::string s) {
  // toupper is undefined for negative values, so each byte is passed as unsigned char.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

bool isWild(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

const char* titleOf(TMyFileDialog::Kind k) {
  switch (k) {
    case TMyFileDialog::Kind::open:
      return "Open a File";
    case TMyFileDialog::Kind::saveAs:
      return "Save a File";
    case TMyFileDialog::Kind::remove:
      return "Delete a File";
  }
  return "";
}

}  // namespace

bool isDataFileName(const std::string& name) {
  const std::string u = upper(name);
  // Only the first ".DAT" counts: in "A.DAT.DAT" it is found at 1, and 1 + 4 is not 9, so the name
  // is refused.
  const auto at = u.find(".DAT");
  return at != std::string::npos && at + 4 == u.size();
}

// Each mismatch after a '*' lets that star take one more character and retries the rest of the
// mask. With "AB.DAT" and "*.DAT" the star takes "A", then "AB", and ".DAT" matches the remainder.
// Stars left over at the end of the mask match nothing.
bool matchesMask(const std::string& name, const std::string& mask) {
  // Iterative glob with one back-track point for the last '*'.
  std::size_t n = 0, m = 0, star = std::string::npos, mark = 0;
  auto same = [](char a, char b) {
    return std::toupper((unsigned char)a) == std::toupper((unsigned char)b);
  };
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && same(mask[m], name[n])))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      mark = n;
    } else if (star != std::string::npos) {
      m = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// dir_ starts as the process's working directory and is a copy: browsing here changes dir_, not
// the working directory. The action button sends cmOK whatever its caption, and action_ holds the
// command the dialog really ends with.
TMyFileDialog::TMyFileDialog(fc::FWidget* parent, Kind kind)
    : TKVEDialog{parent, titleOf(kind), 15, 1, 64, 20} {
  centre();
  std::error_code ec;
  dir_ = fs::current_path(ec).string();
  switch (kind) {
    case Kind::open:
      action_ = cmFileOpen;
      actionButton_.setText("&Open");
      break;
    case Kind::saveAs:
      action_ = cmFileReplace;
      actionButton_.setText("&Replace");
      break;
    case Kind::remove:
      action_ = cmFileClear;
      actionButton_.setText("&Clear");
      break;
  }
  name_.setLabelText("&Name");
  name_.setLabelOrientation(fc::FLineEdit::LabelOrientation::Above);
  name_.unsetShadow();
  place(name_, 3, 3, 31, 4);
  place(filesLabel_, 2, 5, 9, 6);
  filesLabel_.setAccelWidget(&files_);
  place(files_, 3, 6, 34, 15);
  place(actionButton_, 36, 3, 45, 4);
  place(cancel_, 36, 6, 45, 7);
  place(help_, 36, 9, 45, 10);
  place(pathInfo_, 1, 16, 48, 17);
  place(fileInfo_, 1, 17, 48, 18);

  files_.addCallback("row-changed", [this] { focused(files_.currentItem()); });
  files_.addCallback("clicked", [this] { doubleClicked(); });
  focusOrder = {&name_, &files_, &actionButton_, &cancel_, &help_};

  name_.load(fc::FString{mask_});
  list();
  name_.setFocus();
}

void TMyFileDialog::setFileName(const std::string& name) {
  name_.load(fc::FString{name});
  name_.redraw();
}

// Works on the text alone, without looking at the disk: with dir_ "/data/a", "../X.DAT" gives
// "/data/X.DAT". An empty field gives the listed folder itself. Trailing slashes go, except for
// the root.
std::string TMyFileDialog::fileName() const {
  const std::string typed = name_.getText().trim().toString();
  fs::path p = typed;
  if (p.is_relative()) p = fs::path(dir_) / p;
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// True only when the field names something that could be a file in an existing folder. False
// covers both a refusal with a message and a successful change of folder or mask, so callers just
// stay open.
bool TMyFileDialog::baseValid() {
  const std::string typed = name_.getText().trim().toString();
  const std::string full = fileName();
  std::error_code ec;
  if (typed.empty()) {
    list();
    return false;
  }
  if (isWild(typed)) {
    const fs::path p = full;
    if (!fs::is_directory(p.parent_path(), ec)) {
      messageBox(msg::kInvalidDriveOrDirectory, mfError | mfOKButton);
      return false;
    }
    dir_ = p.parent_path().string();
    mask_ = p.filename().string();
    name_.load(fc::FString{mask_});
    list();
    return false;
  }
  if (fs::is_directory(full, ec)) {
    dir_ = full;
    name_.load(fc::FString{mask_});
    list();
    return false;
  }
  const fs::path p = full;
  // The parent folder must exist, but the file itself is not looked for, so a new name passes.
  if (p.filename().empty() || !fs::is_directory(p.parent_path(), ec)) {
    messageBox(msg::kInvalidFileName, mfError | mfOKButton);
    return false;
  }
  return true;
}

// Cancel is answered first, so a bad name can't keep the dialog from closing.
bool TMyFileDialog::valid(int command) {
  if (command == cmCancel) return true;
  if (!baseValid()) return false;
  if (command == cmOK) return false;  // a double-clicked file does not close the dialog
  if (!isDataFileName(fileName())) {
    titledMessageBox(msg::kUnusableFile, mfOKButton, msg::kCaution, 0);
    return false;
  }
  return true;
}

void TMyFileDialog::handleCommand(int command, int, void*) {
  // The button's cmOK is replaced by action_ here; passed on as it is, valid() would refuse to
  // close.
  if (command == cmOK)
    act(action_);
  else
    handleStandardCommand(command);
}

void TMyFileDialog::act(int command) {
  if (valid(command)) endModal(command);
}

void TMyFileDialog::list() {
  entries_.clear();
  std::vector<Entry> dirs;
  std::error_code ec;
  // The error_code forms don't throw: an unreadable folder gives no entries, and an error midway
  // ends the loop with those read so far.
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    std::error_code e2;
    if (it->is_directory(e2)) {
      // Folders starting with a dot are left out; files starting with one are listed if they match
      // the mask.
      if (n[0] != '.') dirs.push_back(Entry{n, true});
    } else if (matchesMask(n, mask_)) {
      entries_.push_back(Entry{n, false});
    }
  }
  auto byName = [](const Entry& a, const Entry& b) {
    const std::string ua = upper(a.name), ub = upper(b.name);
    // Names that differ only in case fall back to a plain comparison, so their order is fixed.
    return ua != ub ? ua < ub : a.name < b.name;
  };
  std::sort(entries_.begin(), entries_.end(), byName);
  std::sort(dirs.begin(), dirs.end(), byName);
  // The iterator never yields "..", so it is added by hand, after the files and before the
  // folders; the root has no parent to offer.
  if (dir_ != "/") entries_.push_back(Entry{"..", true});
  entries_.insert(entries_.end(), dirs.begin(), dirs.end());

  files_.clear();
  // A name may hold control bytes: the list shows them escaped and chooses by entries_.
  for (const Entry& e : entries_)
    files_.insert(fc::FString{shownText(e.directory ? e.name + "/" : e.name)});
  files_.redraw();
  showInfo();
}

void TMyFileDialog::focused(std::size_t index) {
  // List rows count from 1, entries_ from 0; 0 means no row.
  if (index < 1 || index > entries_.size()) return;
  const Entry& e = entries_[index - 1];
  name_.load(fc::FString{e.directory ? e.name + "/" + mask_ : e.name});
  name_.redraw();
  showInfo();
}

void TMyFileDialog::doubleClicked() {
  // As a double click: a folder is entered, a file stays chosen in the name field.
  valid(cmOK);
}

void TMyFileDialog::showInfo() {
  std::string path = dir_;
  if (path.back() != '/') path += '/';
  pathInfo_.setText(fc::FString{shownText(path + mask_)});
  std::string info;
  const std::size_t i = files_.currentItem();
  // Folders, and files that stat() can't read, leave the info line blank.
  if (i >= 1 && i <= entries_.size() && !entries_[i - 1].directory) {
    struct stat st {};
    const std::string full = (fs::path(dir_) / entries_[i - 1].name).string();
    if (stat(full.c_str(), &st) == 0) {
      char when[32];
      std::tm tm{};
      localtime_r(&st.st_mtime, &tm);
      std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &tm);
      info = entries_[i - 1].name + "  " + std::to_string(st.st_size) + "  " + when;
    }
  }
  fileInfo_.setText(fc::FString{shownText(info)});
  pathInfo_.redraw();
  fileInfo_.redraw();
}

bool TMyFileDialog::preKey(fc::FWidget* source, fc::FKeyEvent* ev) {
  const fc::FKey k = ev->key();
  // On a button, Return is left to that button, so Cancel and Help keep their own meaning.
  if ((k == fc::FKey::Return || k == fc::FKey::Enter) && !dynamic_cast<fc::FButton*>(source)) {
    // The action button is the default button.
    act(action_);
    return true;
  }
  return false;
}

}  // namespace tessaly
