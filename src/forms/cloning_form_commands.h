#pragma once
// Commands private to the Cloning Channel form. The same numbers mean like things in the
// System Data form.

namespace tessaly {

enum CloningFormCommand : int {
  cmRxStepChanged = 182,
  cmTxStepChanged = 183,
  cmCheckChannelField = 193,
  cmRfIfChanged = 195,
  cmChannelSeparationChanged = 196,
};

}  // namespace tessaly
