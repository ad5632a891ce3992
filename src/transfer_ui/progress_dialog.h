#pragma once
// A modal window that runs a long process in steps: a message, a bar that grows one count per
// step, OK to start, Cancel to stop (after asking) or close, Help. Derived windows fill the four
// steps. The process runs on a worker thread of the window, so the steps follow each other at
// their own pace while the window goes on drawing and answering keys.
#include <final/final.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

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
  // startProgress and stepProgress run on the worker and must not touch a widget (postMessage
  // and restartBar are for them); the others run on the main thread. endProgress follows every
  // process that was started, also one whose startProgress gave up.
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
  // From the worker: the message shown from the next look on (text must outlive the window),
  // and the bar started again from empty.
  void postMessage(const char* text);
  void restartBar();
  // Steps started in this process, as the bar counts them.
  int stepCount();
  // Lets the step in hand finish, then ends the process without another and waits for the
  // worker. Each derived window calls it in its destructor, while its steps can still run.
  void stopWorker();

  void onAccel(finalcut::FAccelEvent* ev) override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onTimer(finalcut::FTimerEvent* ev) override;

 private:
  void work();
  // The main thread looks at the worker on a short timer while it runs. The timer is off while
  // the question is open, since message boxes run loops of their own in which it would fire.
  void startLooking();
  void stopLooking();
  // Brings the bar, the spinner and the message up to date; true once the worker has ended.
  bool look();
  // After the worker ended: the process's end as the steps gave it, or as the user chose.
  void finishWork();
  // Holds the worker before its next step while the question is open.
  void holdWorker(bool hold);
  // Back to idle after the process ended or was stopped; focus goes to the given button.
  void stopped(finalcut::FWidget& focus);
  void setActive(bool active);
  void resetBar();

  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable resume_;
  // Shared with the worker, under mutex_.
  bool hold_ = false;
  bool stop_ = false;
  bool waiting_ = false;  // held before a step
  bool done_ = false;
  bool stoppedOnRequest_ = false;
  int result_ = idle;
  int steps_ = 0;
  const char* posted_ = nullptr;

  // The answer to the question while the step in hand finishes; running when not stopping.
  int stopAnswer_ = running;
  int lookTimer_ = 0;
  std::uint64_t savedBlockingTime_ = 0;
};

}  // namespace tessaly
