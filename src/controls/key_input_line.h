#pragma once
// An input line that silently ignores printable characters outside its accept set.
#include "controls/input_line.h"

namespace tessaly {

// Accept sets (a trailing blank is part of the set where shown).
extern const char kDigitChars[];      // "0123456789"
extern const char kDtmfPauseChars[];  // "0123456789abcdABCD*# "
extern const char kDtmfChars[];       // "0123456789abcdABCD*#"

class TKeyInputLine : public TInputLine {
 public:
  // acceptChars: constant text that outlives the line, or null for no filter.
  TKeyInputLine(finalcut::FWidget* parent, int bufferSize, const char* acceptChars,
                std::unique_ptr<TPictureValidator> validator = nullptr);

  finalcut::FString getClassName() const override { return "TKeyInputLine"; }
  const char* acceptChars() const { return acceptChars_; }

  // After loading nothing is selected and the cursor is at the start.
  void setData(const void* rec) override;
  // An empty text always passes, whatever the picture.
  bool valid(int command) override;

 protected:
  void handleKey(finalcut::FKeyEvent* ev) override;

 private:
  const char* acceptChars_;
};

}  // namespace tessaly
