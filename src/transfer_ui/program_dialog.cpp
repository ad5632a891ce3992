#include "transfer_ui/program_dialog.h"

#include "messages/commands.h"
#include "messages/messages.h"
#include "messages/safety_texts.h"
#include "ui/message_box.h"

namespace tessaly {

TProgramDialog::TProgramDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
                               TTransferEngine& engine, const RadioImage* img, int port)
    : TCloneDialog{parent, ax, ay, bx, by, "Program to Radio", engine, port}, image{img} {
  helpContext = hcProgramToRadio;
  messageText.setText(msg::kWriteInstructions);
}

// The instructions come back once the write has really stopped (endProgress): a write that
// failed in the meantime keeps its own end.
int TProgramDialog::queryDiscontinue() {
  return TProgressDialog::queryDiscontinue() == running ? running : idle;
}

int TProgramDialog::startProgress() {
  engine_.beginWrite(portIndex, *image, verify, TKVEData{});
  return runEngine();
}

int TProgramDialog::endProgress() {
  linkActive = 0;
  if (reportNoLink()) return idle;
  switch (engine_.outcome()) {
    case TransferOutcome::discontinued:
      // Also a discontinued read-back: written, not verified.
      messageText.setText(msg::kWriteInstructions);
      break;
    case TransferOutcome::blockFailed:
      // The message stays "Writing in data.": where the write stopped, with the radio holding the
      // blocks written so far.
      titledMessageBox(msg::kWriteFailed, mfOKButton, msg::kWarning);
      break;
    case TransferOutcome::done:
      messageText.setText(msg::kWriteDoneAnother);
      if (verify) reportBackup();
      break;
    case TransferOutcome::differs:
      messageText.setText(msg::kWriteInstructions);
      titledMessageBox(verifyFailedText(engine_.difference()), mfOKButton, msg::kCaution);
      reportBackup();
      break;
    case TransferOutcome::notVerified:
      messageText.setText(msg::kWriteInstructions);
      titledMessageBox(msg::kNotVerified, mfOKButton, msg::kCaution);
      break;
    default:
      break;  // stopped from outside: the window is closing
  }
  return idle;
}

}  // namespace tessaly
