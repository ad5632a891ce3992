#include "transfer_ui/program_dialog.h"

#include "state/commands.h"
#include "link/clone_link.h"
#include "ui/message_box.h"
#include "state/messages.h"
#include "image/radio_image.h"

namespace tessaly {

TProgramDialog::TProgramDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
                               TCloneLink& link, const RadioImage* img, int port)
    : TCloneDialog{parent, ax, ay, bx, by, "Program to Radio", link, port}, image{img} {
  helpContext = hcProgramToRadio;
  messageText.setText(msg::kWriteInstructions);
}

int TProgramDialog::queryDiscontinue() {
  if (TProgressDialog::queryDiscontinue() == running) return running;
  messageText.setText(msg::kWriteInstructions);
  return idle;
}

int TProgramDialog::startProgress() { return openLink(msg::kWriting); }

int TProgramDialog::stepProgress() {
  if (!linkActive) return 0;
  // The radio keeps its own bytes below the first written address.
  if (blockAddress < kFirstWriteAddress) {
    blockAddress += kBlockSize;
    return 1;
  }
  if (blockAddress >= kImageSize) return 0;
  if (link_.writeBlock(std::uint16_t(blockAddress), image->bytes + blockAddress)) {
    blockAddress += kBlockSize;
    return 1;
  }
  titledMessageBox(msg::kWriteFailed, mfOKButton, msg::kWarning);
  return 0;
}

int TProgramDialog::endProgress() {
  link_.linkClose();
  if (blockAddress >= kImageSize) messageText.setText(msg::kWriteDoneAnother);
  linkActive = 0;
  return idle;
}

}  // namespace tessaly
