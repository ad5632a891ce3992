#include "transfer_ui/read_dialog.h"

#include "state/commands.h"
#include "data/kve_data.h"
#include "link/clone_link.h"
#include "ui/message_box.h"
#include "state/messages.h"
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

int TReadDialog::queryDiscontinue() {
  return TProgressDialog::queryDiscontinue() == running ? running : idle;
}

int TReadDialog::startProgress() { return openLink(msg::kReading); }

int TReadDialog::stepProgress() {
  if (!linkActive || blockAddress >= imagemap::kSize) return 0;
  if (link_.readBlock(std::uint16_t(blockAddress), image->bytes + blockAddress)) {
    blockAddress += imagemap::kBlockSize;
    // A byte after the last answer means that answer may have been misframed.
    if (blockAddress < imagemap::kSize || link_.confirmQuiet()) return 1;
    blockAddress -= imagemap::kBlockSize;  // incomplete: nothing gets converted
  }
  titledMessageBox(msg::kReadFailed, mfOKButton, msg::kWarning);
  return 0;
}

int TReadDialog::endProgress() {
  link_.linkClose();
  if (blockAddress >= imagemap::kSize) {
    // Converted into a copy so that a failed conversion leaves the configuration as it was.
    TKVEData read = workData_;
    read.reset();
    const ImageResult parsed = parseImage(image, &read.commonData, &read.systemData);
    if (parsed == ImageResult::ok) {
      workData_ = read;
      configurationRead_ = true;
      linkActive = 0;
      messageText.setText(msg::kReadDone);
      return finished;
    }
    if (parsed == ImageResult::outOfMemory)
      titledMessageBox(msg::kOutOfMemory, mfOKButton, msg::kWarning);
    titledMessageBox(msg::kConvertNG, mfOKButton, msg::kWarning);
  }
  linkActive = 0;
  messageText.setText(msg::kReadInstructions);
  return idle;
}

}  // namespace tessaly
