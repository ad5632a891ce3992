#pragma once
// A modal window that runs a long process in steps between user events: a message, a bar that
// grows one count per step, OK to start, Cancel to stop (after asking) or close, Help. Derived
// windows fill the four steps.
#include <final/final.h>

#include <cstdint>

#include "controls/command_button.h"
#include "controls/command_target.h"
#include "ui/ctl.h"
#include "transfer_ui/dynamic_text.h"
#include "ui/kve_dialog.h"
#include "transfer_ui/repeate_text.h"

namespace tessaly {

class TProgressDialog : public TKVEDialog, public TCommandTarget {
 public:
  enum State : std::int16_t { idle = 0, running = 1, closing = 2, finished = -1 };

  // (ax, ay)-(bx, by) as for TKVEDialog; the window is centred on the desktop.
  TProgressDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
                  const finalcut::FString& title);
  ~TProgressDialog() override;

  // Results drive progressState: queryDiscontinue 1 = go on; startProgress 1 = running;
  // stepProgress 1 = more steps, 0 = done; endProgress gives the state after the process.
  virtual int queryDiscontinue();
  virtual int startProgress();
  virtual int stepProgress();
  virtual int endProgress();

  // Set while a process runs; the application refuses help while it is set.
  bool* transferActive = nullptr;

  std::int16_t progressState = idle;
  TDynamicText messageText{this};
  TRepeateText progressBar{this, "", '>', 128};
  TCommandButton okButton{"&OK", this, cmOK};
  TCommandButton cancelButton{"Cancel", this, cmCancel};
  TCommandButton helpButton{"Help(&F1)", this, cmHelp};

  // What the buttons and their keys do, also callable from tests.
  void okPressed();
  void cancelPressed();
  void helpPressed();
  void handleCommand(int command, int infoInt, void* infoPtr) override;

 protected:
  void onAccel(finalcut::FAccelEvent* ev) override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onTimer(finalcut::FTimerEvent* ev) override;

 private:
  // One step per turn of the event loop, after the turn has handled the waiting input: a
  // zero timer. It is off while a step runs or the question is open, since their message
  // boxes run loops of their own in which it would fire again.
  void postStep();
  void cancelStep();
  void step();
  // Back to idle after the process ended or was stopped; focus goes to the given button.
  void stopped(finalcut::FWidget& focus);
  void setActive(bool active);
  void resetBar();
  // The event loop waits 1 ms instead of 100 ms for input while a step is due, so that steps
  // follow each other at the link's pace.
  void setFastLoop(bool fast);

  int stepTimer_ = 0;
  bool fastLoop_ = false;
  std::uint64_t savedBlockingTime_ = 0;
};

}  // namespace tessaly
