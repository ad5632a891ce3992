#pragma once
// "Program to Radio": writes the image into a radio in clone mode, one block per step, and then
// offers to write the same image into the next radio. With verify, the radio is read back after
// the last block, in the same window, and compared with the image.

#include "image/radio_image.h"
#include "transfer_ui/clone_dialog.h"

namespace tessaly {

class TProgramDialog : public TCloneDialog {
 public:
  // image is the application's buffer, built before the window opens; portIndex 0..3 is COM1..4.
  TProgramDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by, TTransferEngine& engine,
                 const RadioImage* image, int portIndex);

  int queryDiscontinue() override;
  int startProgress() override;
  int endProgress() override;

  const RadioImage* image;
  // Read the radio back after writing (VERIFY=1).
  bool verify = false;
};

}  // namespace tessaly
