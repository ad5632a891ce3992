#pragma once
// A modal window that runs a long process in steps: a message, a bar that grows one count per
// step, OK to start, Cancel to stop (after asking) or close, Help. The process runs on the
// window's worker, so the steps follow each other at their own pace while the window goes on
// drawing and answering keys; it reports through posted calls, which run on the main thread.
#include <final/final.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "controls/command_button.h"
#include "controls/command_target.h"
#include "transfer_ui/dynamic_text.h"
#include "transfer_ui/repeate_text.h"
#include "ui/ctl.h"
#include "ui/kve_dialog.h"
#include "ui/step_worker.h"

namespace tessaly {

class TProgressDialog : public TKVEDialog, public TCommandTarget {
 public:
  enum State : std::int16_t { idle = 0, running = 1, closing = 2, finished = -1 };

  // (ax, ay)-(bx, by) as for TKVEDialog; the window is centred on the desktop.
  TProgressDialog(finalcut::FWidget* parent, int ax, int ay, int bx, int by,
                  const finalcut::FString& title);
  ~TProgressDialog() override;

  // All on the main thread. queryDiscontinue: 1 = go on. startProgress starts the process on
  // the worker (runProcess) and gives running, or another state when it did not start.
  // endProgress follows every process that was started and gives the state after it.
  virtual int queryDiscontinue();
  virtual int startProgress();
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
  // Runs work on the worker; onStop cuts the process's waits short when the window closes.
  // work ends every path with a posted processEnded.
  bool runProcess(std::function<void(TStepWorker&)> work, std::function<void()> onStop = {});
  // From the process, through posted calls: the steps so far and the message from now on
  // (none: unchanged; the text must outlive the window); its end, discontinued when it ended
  // as the user asked.
  void progressed(int steps, const char* text);
  void processEnded(bool discontinued);

  void onAccel(finalcut::FAccelEvent* ev) override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onTimer(finalcut::FTimerEvent* ev) override;

 private:
  // After the process ended: its end as it gave it, or as the user chose.
  void finishWork();
  // The spinner turns while the process runs and no question is open (message boxes run loops
  // of their own, in which its timer would fire).
  void startSpinner();
  void stopSpinner();
  void drawBar();
  // Back to idle after the process ended or was stopped; focus goes to the given button.
  void stopped(finalcut::FWidget& focus);
  void setActive(bool active);
  void resetBar();

  int steps_ = 0;
  bool asking_ = false;        // the question is open
  bool ended_ = false;         // the process reported its end
  bool discontinued_ = false;  // ... as the user asked
  // The answer to the question while the step in hand finishes; running when not stopping.
  int stopAnswer_ = running;
  int spinnerTimer_ = 0;
  // The pause of the window's own steps, cut short when it closes.
  std::mutex sleepMutex_;
  std::condition_variable sleep_;
  bool sleepCut_ = false;
  // Last: joined before anything above goes.
  TStepWorker worker_{this};
};

}  // namespace tessaly
