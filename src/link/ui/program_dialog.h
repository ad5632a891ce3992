#pragma once
// "Program to Radio": writes the image into a radio in clone mode, one block per step, and then
// offers to write the same image into the next radio.
#include <cstdint>

#include "progress_dialog.h"

class TCloneLink;

namespace tessaly {

struct RadioImage;

class TProgramDialog : public TProgressDialog {
 public:
  // image is the application's buffer, built before the window opens; portIndex 0..3 is COM1..4.
  TProgramDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by, TCloneLink& link,
                 const RadioImage* image, int portIndex);
  ~TProgramDialog() override;

  int queryDiscontinue() override;
  int startProgress() override;
  int stepProgress() override;
  int endProgress() override;

  std::int16_t portIndex;
  std::int16_t linkActive = 0;
  const RadioImage* image;
  std::int32_t blockAddress = 0;

 private:
  TCloneLink& link_;
};

}  // namespace tessaly
