/*
 * Runs a read through the engine and hands its result to the application. The read begins with
 * startProgress; once the worker has ended, endProgress copies the engine's memory to the image
 * and, only when the outcome is done, its configuration to the work data. Other outcomes leave the
 * work data untouched and the window ready for another try.
 */
#include "transfer_ui/read_dialog.h"

#include "data/kve_data.h"
#include "image/radio_image.h"
#include "state/backup_store.h"
#include "messages/commands.h"
#include "messages/messages.h"
#include "ui/message_box.h"

namespace tessaly {

TReadDialog::TReadDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
                         TTransferEngine& engine, RadioImage* img, int port, TKVEData& workData)
    : TCloneDialog{parent, ax, ay, bx, by, "Read from Radio", engine, port},
      image{img},
      workData_{workData} {
  helpContext = hcReadFromRadio;
  messageText.setText(msg::kReadInstructions);
}

int TReadDialog::queryDiscontinue() {
  // The base answers finished on OK, which would make the next OK close the window; idle lets it
  // start a new read.
  return TProgressDialog::queryDiscontinue() == running ? running : idle;
}

int TReadDialog::startProgress() {
  // Converted on a copy, so that a failed conversion leaves the configuration as it was.
  engine_.beginRead(portIndex, workData_, backupkind::kRead);
  return runEngine();
}

int TReadDialog::endProgress() {
  linkActive = 0;
  *image = engine_.memory();
  if (reportNoLink()) return idle;
  switch (engine_.outcome()) {
    case TransferOutcome::done:
      workData_ = engine_.configuration();
      configurationRead_ = true;
      messageText.setText(msg::kReadDone);
      reportBackup();
      // With finished, the next OK closes the window with cmOK instead of reading again.
      return finished;
    case TransferOutcome::notConverted:
      if (engine_.conversion() == ImageResult::outOfMemory)
        titledMessageBox(msg::kOutOfMemory, mfOKButton, msg::kWarning);
      titledMessageBox(msg::kConvertNG, mfOKButton, msg::kWarning);
      break;
    case TransferOutcome::blockFailed:
      titledMessageBox(msg::kReadFailed, mfOKButton, msg::kWarning);
      break;
    default:
      break;
  }
  messageText.setText(msg::kReadInstructions);
  return idle;
}

}  // namespace tessaly
