#include "app/kve_status_line.h"

#include "state/commands.h"
#include "ui/ctl.h"
#include "ui/help_request.h"

namespace fc = finalcut;

namespace tessaly {

TKVEStatusLine::TKVEStatusLine(fc::FWidget* parent) : fc::FStatusBar{parent} {
  help_.addCallback("activate", [] { requestHelp(-1); });
}

TKVEStatusLine::TKeyGap::TKeyGap(TKVEStatusLine* bar) : fc::FWidget{bar}, bar_{*bar} {
  unsetFocusable();
  ignorePadding();
  setDisable();
  // After the leading blank and the key's name.
  const auto name = fc::getColumnWidth(fc::FVTerm::getFOutput()->getKeyName(fc::FKey::F1));
  setGeometry(fc::FPoint{int(name) + 2, 1}, fc::FSize{1, 1}, false);
}

void TKVEStatusLine::TKeyGap::draw() {
  const auto& theme = getColorTheme();
  const bool active = bar_.help_.isActivated() || bar_.help_.hasMouseFocus();
  if (active)
    setColor(theme->statusbar_active_fg, theme->statusbar_active_bg);
  else
    setColor(theme->statusbar_fg, theme->statusbar_bg);
  print() << fc::FPoint{1, 1} << ' ';
}

std::string TKVEStatusLine::hint(int helpContext) {
  switch (helpContext) {
    case hcNew:
      return "Making a new KVE data.";
    case hcOpen:
      return "Opening the previously existing KVE data.";
    case hcSave:
      return "Saving the KVE data that you are now editing.";
    case hcSaveAs:
      return "Saving the editing KVE data by another name.";
    case hcDelete:
      return "Deleting the KVE data which exists previously.";
    case hcPrint:
      return "Printing out the KVE data which is now being edited.";
    case hcExit:
      return "Ending KVE.";
    case hcCommonData:
      return "Editing Common Data.";
    case hcSystemData:
      return "Editing System Data.";
    case hcProgramToRadio:
      return "Writing in KVE data to radio.";
    case hcReadFromRadio:
      return "Reading out radio data to KVE.";
    case hcCom1:
    case hcCom2:
    case hcCom3:
    case hcCom4:
      return "Selecting serial port.";
    case hcDefaultSetting:
      return "Saving this KVE information as default set up.";
    case hcDefaultDirectory:
      return "Changing the directory.";
    case hcHelpContents:
      return "Showing the help of table of contents.";
    case hcHelpUsage:
      return "Showing the \"help\" of how to use the \"help\".";
    case hcAbout:
      return "Showing the version information.";
    default:
      return {};
  }
}

void TKVEStatusLine::showHint(int helpContext) {
  setMessage(fc::FString{hint(helpContext)});
  drawMessage();
}

// Right-button and two-button clicks are dropped here too.
void TKVEStatusLine::onMouseDown(fc::FMouseEvent* ev) {
  if (!dropMouseEvent(ev)) fc::FStatusBar::onMouseDown(ev);
}

void TKVEStatusLine::onMouseUp(fc::FMouseEvent* ev) {
  if (!dropMouseEvent(ev)) fc::FStatusBar::onMouseUp(ev);
}

void TKVEStatusLine::onMouseMove(fc::FMouseEvent* ev) {
  if (!(int(ev->getButton()) & int(fc::MouseButton::Right))) fc::FStatusBar::onMouseMove(ev);
}

}  // namespace tessaly
