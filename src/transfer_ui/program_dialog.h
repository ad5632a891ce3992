#pragma once
// "Program to Radio": writes the image into a radio in clone mode, one block per step, and then
// offers to write the same image into the next radio.

#include "transfer_ui/clone_dialog.h"

namespace tessaly {

struct RadioImage;

class TProgramDialog : public TCloneDialog {
 public:
  // image is the application's buffer, built before the window opens; portIndex 0..3 is COM1..4.
  TProgramDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by, TCloneLink& link,
                 const RadioImage* image, int portIndex);

  int queryDiscontinue() override;
  int startProgress() override;
  int stepProgress() override;
  int endProgress() override;

  const RadioImage* image;
};

}  // namespace tessaly
