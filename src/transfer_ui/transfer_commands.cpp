#include "transfer_ui/transfer_commands.h"

#include <final/final.h>

#include <utility>

#include "data/kve_data.h"
#include "link/clone_link.h"
#include "ui/message_box.h"
#include "state/messages.h"
#include "platform/com_byte_port.h"
#include "platform/tick_clock.h"
#include "transfer_ui/program_dialog.h"
#include "image/radio_image.h"
#include "transfer_ui/read_dialog.h"

namespace tessaly {
namespace {

// Window bounds of both transfer windows (centred on the desktop).
constexpr int kWidth = 58, kHeight = 18;

// Runs one transfer window on its own link over the chosen port.
template <class Dialog, class Finish, class... Args>
void runTransferDialog(const TransferTarget& target, Finish finish, Args&&... args) {
  TComBytePort port;
  TTickClock clock;
  TCloneLink link{port, clock};
  Dialog dialog{finalcut::FWidget::getMainWidget(), 0, 0, kWidth, kHeight, link,
                std::forward<Args>(args)...};
  dialog.transferActive = &target.transferActive;
  dialog.execute();
  finish(dialog);
}

}  // namespace

void programToRadio(const TransferTarget& target) {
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
  runTransferDialog<TProgramDialog>(
      target, [](TProgramDialog&) {}, &target.image, target.portIndex);
}

bool readFromRadio(const TransferTarget& target) {
  bool read = false;
  runTransferDialog<TReadDialog>(
      target, [&read](TReadDialog& d) { read = d.configurationRead(); }, &target.image,
      target.portIndex, target.workData);
  return read;
}

}  // namespace tessaly
