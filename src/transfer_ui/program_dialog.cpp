#include "transfer_ui/program_dialog.h"

#include "image/image_compare.h"
#include "link/clone_link.h"
#include "messages/commands.h"
#include "messages/messages.h"
#include "messages/safety_texts.h"
#include "ui/message_box.h"

namespace tessaly {

TProgramDialog::TProgramDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
                               TCloneLink& link, const RadioImage* img, int port)
    : TCloneDialog{parent, ax, ay, bx, by, "Program to Radio", link, port}, image{img} {
  helpContext = hcProgramToRadio;
  messageText.setText(msg::kWriteInstructions);
}

TProgramDialog::~TProgramDialog() { stopWorker(); }

int TProgramDialog::queryDiscontinue() {
  if (TProgressDialog::queryDiscontinue() == running) return running;
  messageText.setText(msg::kWriteInstructions);
  return idle;
}

int TProgramDialog::startProgress() {
  outcome_ = Outcome::running;
  readingBack_ = false;
  return openLink(msg::kWriting);
}

int TProgramDialog::stepProgress() {
  if (!linkActive) return 0;
  if (readingBack_) return stepReadBack();
  // The radio keeps its own bytes below the first written address.
  if (blockAddress < kFirstWriteAddress) {
    blockAddress += kBlockSize;
    return 1;
  }
  if (blockAddress >= kImageSize) {
    outcome_ = Outcome::written;
    return verify ? startReadBack() : 0;
  }
  if (link_.writeBlock(std::uint16_t(blockAddress), image->bytes + blockAddress)) {
    blockAddress += kBlockSize;
    return 1;
  }
  outcome_ = Outcome::writeFailed;
  return 0;
}

// The protocol has no end of a write; a radio that reads back takes a fresh handshake.
int TProgramDialog::startReadBack() {
  if (!link_.handshake()) {
    outcome_ = Outcome::notVerified;
    return 0;
  }
  readingBack_ = true;
  blockAddress = 0;
  restartBar();
  postMessage(msg::kVerifying);
  return 1;
}

int TProgramDialog::stepReadBack() {
  if (blockAddress >= kImageSize) {
    outcome_ =
        compareWrittenBlocks(*image, readBack_).matches() ? Outcome::verified : Outcome::differs;
    return 0;
  }
  if (link_.readBlock(std::uint16_t(blockAddress), readBack_.bytes + blockAddress)) {
    blockAddress += kBlockSize;
    // A byte after the last answer means that answer may have been misframed.
    if (blockAddress < kImageSize || link_.confirmQuiet()) return 1;
  }
  outcome_ = Outcome::notVerified;
  return 0;
}

int TProgramDialog::endProgress() {
  link_.linkClose();
  linkActive = 0;
  if (reportNoLink()) return idle;
  const bool stoppedReadBack = readingBack_ && outcome_ == Outcome::written;
  readingBack_ = false;
  if (stoppedReadBack) {
    // The user discontinued the read-back: written, not verified; the instructions are back.
    logResult(msg::kReadBackDiscontinued);
    outcome_ = Outcome::running;
    return idle;
  }
  switch (outcome_) {
    case Outcome::running:
      logResult(msg::kDiscontinued);
      break;
    case Outcome::writeFailed:
      logResult(msg::kWriteFailed);
      // The message stays "Writing in data.": where the write stopped, with the radio holding the
      // blocks written so far.
      titledMessageBox(msg::kWriteFailed, mfOKButton, msg::kWarning);
      break;
    case Outcome::written:
    case Outcome::verified:
      messageText.setText(msg::kWriteDoneAnother);
      logResult(outcome_ == Outcome::verified ? msg::kVerified : msg::kWriteDone);
      break;
    case Outcome::differs: {
      const std::string text = verifyFailedText(compareWrittenBlocks(*image, readBack_));
      logResult(text);
      messageText.setText(msg::kWriteInstructions);
      titledMessageBox(text, mfOKButton, msg::kCaution);
      break;
    }
    case Outcome::notVerified:
      logResult(msg::kNotVerified);
      messageText.setText(msg::kWriteInstructions);
      titledMessageBox(msg::kNotVerified, mfOKButton, msg::kCaution);
      break;
  }
  if (outcome_ == Outcome::verified || outcome_ == Outcome::differs) {
    TKVEData held;
    if (parseImage(&readBack_, &held.commonData, &held.systemData) == ImageResult::ok)
      keepBackup(backupkind::kVerify, readBack_, held);
  }
  outcome_ = Outcome::running;
  return idle;
}

}  // namespace tessaly
