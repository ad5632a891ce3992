#pragma once
// Commands of the System Data form: its buttons and selectors carry them, and the form posts
// the field checks to itself. Scoped because a number private to one form may mean a like
// thing in another form.

namespace tessaly::system_form {

enum Command : int {
  cmFeature = 123,
  cmDeleteChannel = 124,
  cmCopyChannel = 125,
  cmJumpChannel = 126,
  cmNextChannel = 127,
  cmPrevChannel = 128,
  cmRxToneTypeChanged = 180,
  cmTxToneTypeChanged = 181,
  cmRxStepChanged = 182,
  cmTxStepChanged = 183,
  cmAniChanged = 185,
  cmSelectiveCallChanged = 186,
  cmCheckChannelField = 193,
  cmCheckCodeSquelch = 194,
};

}  // namespace tessaly::system_form
