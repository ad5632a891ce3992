/*
 * Carries out the two transfer commands, each building its own port, clock, link and dialog on the
 * stack and running the dialog until it closes. Writing first builds the image from the edited
 * data and gives up with a message if that fails; reading hands the dialog the image and the work
 * data to fill.
 */
#include "transfer_commands.h"

#include <final/final.h>

#include "kve_data.h"
#include "link/clone_link.h"
#include "message_box.h"
#include "messages.h"
#include "platform/com_byte_port.h"
#include "platform/tick_clock.h"
#include "program_dialog.h"
#include "radio_image.h"
#include "read_dialog.h"

namespace tessaly {
namespace {

// Window bounds of both transfer windows (centred on the desktop).
constexpr int kWidth = 58, kHeight = 18;

// Keeps formOpen set for the lifetime of a command's window.
class FormOpen {
 public:
  explicit FormOpen(bool& flag) : flag_{flag} { flag_ = true; }
  ~FormOpen() { flag_ = false; }
  // A copy would clear the flag when it is destroyed, while the window is still open.
  FormOpen(const FormOpen&) = delete;
  FormOpen& operator=(const FormOpen&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void programToRadio(const TransferTarget& target) {
  // This runs before FormOpen, so a refusal leaves formOpen untouched and no port is set up.
  switch (buildImage(&target.image, target.workData.commonData, target.workData.systemData)) {
    case ImageResult::ok:
      break;
    case ImageResult::cloningRxNotSet:
      titledMessageBox(msg::kCloningRxNotSet, mfOKButton, msg::kWarning);
      return;
    case ImageResult::outOfMemory:
      titledMessageBox(msg::kOutOfMemory, mfOKButton, msg::kWarning);
      return;
  }
  FormOpen open{target.formOpen};
  // Destruction runs in reverse order: the dialog, which may still close the link, goes first,
  // then the link, then the clock and port it refers to.
  TComBytePort port;
  TTickClock clock;
  TCloneLink link{port, clock};
  TProgramDialog dialog{finalcut::FWidget::getMainWidget(), 0, 0, kWidth, kHeight, link,
                        &target.image, target.portIndex};
  dialog.transferActive = &target.transferActive;
  dialog.execute();
}

void readFromRadio(const TransferTarget& target) {
  FormOpen open{target.formOpen};
  TComBytePort port;
  TTickClock clock;
  TCloneLink link{port, clock};
  TReadDialog dialog{finalcut::FWidget::getMainWidget(), 0, 0, kWidth, kHeight, link,
                     &target.image, target.portIndex, target.workData};
  dialog.transferActive = &target.transferActive;
  dialog.execute();
}

}  // namespace tessaly
