#include "transfer_ui/read_dialog.h"

#include "messages/commands.h"
#include "data/kve_data.h"
#include "link/clone_link.h"
#include "ui/message_box.h"
#include "messages/messages.h"
#include "image/radio_image.h"

namespace tessaly {

TReadDialog::TReadDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
                         TCloneLink& link, RadioImage* img, int port, TKVEData& workData)
    : TCloneDialog{parent, ax, ay, bx, by, "Read from Radio", link, port},
      image{img},
      workData_{workData} {
  helpContext = hcReadFromRadio;
  messageText.setText(msg::kReadInstructions);
}

TReadDialog::~TReadDialog() { stopWorker(); }

int TReadDialog::queryDiscontinue() {
  return TProgressDialog::queryDiscontinue() == running ? running : idle;
}

int TReadDialog::startProgress() {
  failed_ = false;
  return openLink(msg::kReading);
}

int TReadDialog::stepProgress() {
  if (!linkActive || blockAddress >= kImageSize) return 0;
  if (link_.readBlock(std::uint16_t(blockAddress), image->bytes + blockAddress)) {
    blockAddress += kBlockSize;
    // A byte after the last answer means that answer may have been misframed.
    if (blockAddress < kImageSize || link_.confirmQuiet()) return 1;
    blockAddress -= kBlockSize;  // incomplete: nothing gets converted
  }
  failed_ = true;
  return 0;
}

int TReadDialog::endProgress() {
  link_.linkClose();
  if (reportNoLink()) return idle;
  if (blockAddress >= kImageSize) {
    // Converted into a copy so that a failed conversion leaves the configuration as it was.
    TKVEData read = workData_;
    read.reset();
    const ImageResult parsed = parseImage(image, &read.commonData, &read.systemData);
    if (parsed == ImageResult::ok) {
      workData_ = read;
      configurationRead_ = true;
      linkActive = 0;
      messageText.setText(msg::kReadDone);
      logResult(msg::kReadDone);
      keepBackup(backupkind::kRead, *image, read);
      return finished;
    }
    if (parsed == ImageResult::outOfMemory)
      titledMessageBox(msg::kOutOfMemory, mfOKButton, msg::kWarning);
    titledMessageBox(msg::kConvertNG, mfOKButton, msg::kWarning);
    logResult(msg::kConvertNG);
  } else {
    if (failed_) titledMessageBox(msg::kReadFailed, mfOKButton, msg::kWarning);
    logResult(failed_ ? msg::kReadFailed : msg::kDiscontinued);
  }
  linkActive = 0;
  messageText.setText(msg::kReadInstructions);
  return idle;
}

}  // namespace tessaly
