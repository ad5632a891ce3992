/*
 * Runs the write transfer as steps of a progress dialog: startProgress opens the link and shakes
 * hands, each stepProgress moves blockAddress on by one block, and endProgress closes the link. A
 * step returns 1 to go on and 0 when the image is finished or a block failed. The image is only
 * pointed to, so its buffer must outlive the dialog.
 */
#include "program_dialog.h"

#include "commands.h"
#include "link/clone_link.h"
#include "message_box.h"
#include "messages.h"
#include "radio_image.h"

namespace tessaly {

TProgramDialog::TProgramDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
                               TCloneLink& link, const RadioImage* img, int port)
    : TProgressDialog{parent, ax, ay, bx, by, "Program to Radio"},
      portIndex{std::int16_t(port)},
      image{img},
      link_{link} {
  helpContext = hcProgramToRadio;
  messageText.setText(msg::kWriteInstructions);
}

TProgramDialog::~TProgramDialog() {
  // linkActive is still set here only when endProgress has not run since the last successful
  // start.
  if (linkActive) link_.linkClose();
}

int TProgramDialog::queryDiscontinue() {
  if (TProgressDialog::queryDiscontinue() == running) return running;
  messageText.setText(msg::kWriteInstructions);
  return idle;
}

int TProgramDialog::startProgress() {
  linkActive = 0;
  if (!link_.linkOpen(portIndex)) {
    titledMessageBox(msg::kPortProblem, mfOKButton, msg::kWarning);
    return idle;
  }
  if (!link_.handshake()) {
    // linkActive is still 0 at this point, so the destructor would not close the port.
    link_.linkClose();
    titledMessageBox(msg::kPortProblem, mfOKButton, msg::kWarning);
    return idle;
  }
  linkActive = 1;
  blockAddress = 0;
  messageText.setText(msg::kWriting);
  return running;
}

int TProgramDialog::stepProgress() {
  if (!linkActive) return 0;
  // The radio keeps its own bytes below the first written address.
  if (blockAddress < imagemap::kFirstWrittenAddress) {
    blockAddress += imagemap::kBlockSize;
    return 1;
  }
  if (blockAddress >= imagemap::kSize) return 0;
  if (link_.writeBlock(std::uint16_t(blockAddress), image->bytes + blockAddress)) {
    blockAddress += imagemap::kBlockSize;
    return 1;
  }
  // blockAddress stays at the failed block, below kSize, which is how endProgress knows not to
  // announce completion.
  titledMessageBox(msg::kWriteFailed, mfOKButton, msg::kWarning);
  return 0;
}

int TProgramDialog::endProgress() {
  link_.linkClose();
  if (blockAddress >= imagemap::kSize) messageText.setText(msg::kWriteDoneAnother);
  linkActive = 0;
  return idle;
}

}  // namespace tessaly
