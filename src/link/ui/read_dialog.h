#pragma once
// "Read from Radio": reads a radio's whole memory, one block per step, into the image and, when
// it converts, replaces the edited configuration with it.
#include <cstdint>

#include "progress_dialog.h"

class TCloneLink;

namespace tessaly {

struct RadioImage;
class TKVEData;

class TReadDialog : public TProgressDialog {
 public:
  // image is the application's buffer; workData receives the radio's configuration, with its
  // file name kept.
  TReadDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by, TCloneLink& link,
              RadioImage* image, int portIndex, TKVEData& workData);
  ~TReadDialog() override;

  int queryDiscontinue() override;
  int startProgress() override;
  int stepProgress() override;
  int endProgress() override;

  std::int16_t portIndex;
  std::int16_t linkActive = 0;
  RadioImage* image;
  std::int32_t blockAddress = 0;

 private:
  TCloneLink& link_;
  TKVEData& workData_;
};

}  // namespace tessaly
