#pragma once
// "Read from Radio": reads a radio's whole memory, one block per step, into the image and, when
// it converts, replaces the edited configuration with it.

#include "transfer_ui/clone_dialog.h"

namespace tessaly {

struct RadioImage;
class TKVEData;

class TReadDialog : public TCloneDialog {
 public:
  // image is the application's buffer; workData receives the radio's configuration, with its
  // file name kept.
  TReadDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by, TTransferEngine& engine,
              RadioImage* image, int portIndex, TKVEData& workData);

  int queryDiscontinue() override;
  int startProgress() override;
  int endProgress() override;

  RadioImage* image;
  // True once a configuration from the radio has replaced the edited one.
  bool configurationRead() const { return configurationRead_; }

 private:
  bool configurationRead_ = false;
  TKVEData& workData_;
};

}  // namespace tessaly
