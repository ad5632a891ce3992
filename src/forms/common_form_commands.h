#pragma once
// Commands private to the Common Data form.

namespace tessaly {

enum CommonFormCommand : int {
  cmOtakChanged = 187,    // posted by the OTAK selector; nothing acts on it
  cmCheckOtakCode = 192,  // the OTAK Code line was left
};

}  // namespace tessaly
