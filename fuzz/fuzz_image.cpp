// Any 2048 bytes from a radio must parse without a crash or undefined behaviour, leave every text
// field terminated, and build back into an image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "data/kve_data.h"
#include "image/radio_image.h"

namespace {

// Taking the array by reference keeps its size N, so the search ends at the field's own last byte
// and a missing terminator is not hidden by a zero in the next field.
template <std::size_t N>
void requireTerminated(const char (&field)[N]) {
  if (std::memchr(field, '\0', N) == nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaly;
  static RadioImage image;
  // Input shorter than the image leaves 0xFF in the rest, and longer input is cut, so each size
  // gives a full image.
  std::memset(image.bytes, 0xFF, sizeof image.bytes);
  std::memcpy(image.bytes, data, size < sizeof image.bytes ? size : sizeof image.bytes);

  static TKVEData parsed;
  // The object is static and keeps the last run's values; without the reset a result could depend
  // on earlier inputs.
  parsed.reset();
  if (parseImage(&image, &parsed.commonData, &parsed.systemData) != ImageResult::ok) std::abort();

  const CommonData& c = parsed.commonData;
  requireTerminated(c.pagingIdCode);
  requireTerminated(c.answerbackCode);
  requireTerminated(c.aniAccessCode);
  requireTerminated(c.aniDisconnectCode);
  requireTerminated(c.otakCode);
  for (const auto& m : c.dtmfMemory) requireTerminated(m);
  requireTerminated(c.cloningChannel.rxFrequency);
  requireTerminated(c.cloningChannel.txFrequency);
  for (const ChannelData& ch : parsed.systemData.channel) {
    requireTerminated(ch.rxFrequency);
    requireTerminated(ch.txFrequency);
    requireTerminated(ch.codeSquelchNo);
  }

  static RadioImage rebuilt;
  buildImage(&rebuilt, parsed.commonData, parsed.systemData);
  return 0;
}
