#pragma once
// The radio's 2048-byte configuration memory and its conversions from and to the edited records.
#include <cstdint>

#include "image/image_map.h"
#include "data/records.h"

namespace tessaly {

struct RadioImage {
  std::uint8_t bytes[kImageSize];
};

enum class ImageResult {
  ok,
  cloningRxNotSet,  // the cloning channel has no receive frequency the image can hold; the
                    // image is half built
  outOfMemory,      // a buffer is missing
};

// Fills the whole image from the records. Channels without a receive frequency are left out.
ImageResult buildImage(RadioImage* image, const CommonData& commonData,
                       const SystemData& systemData);

// Sets the fields the image holds; every other field keeps what it had, so the caller resets the
// records first. Any 2048 bytes are accepted: values beyond the edited lists pass through, and a
// receive frequency that cannot be a frequency text leaves its channel (or the cloning channel)
// as it was, as if the radio had it not set up.
ImageResult parseImage(const RadioImage* image, CommonData* commonData, SystemData* systemData);

}  // namespace tessaly
