#pragma once
// The base of the program's application object. It owns what every window shares: the queue of
// posted calls, which it drains once per loop turn (a call queued by another thread wakes the
// loop from its wait for input), and the state of the mouse buttons; and it answers the windows'
// requests for help and hints. For the screen tests it can tell when it is idle (tellIdle).
#include <final/final.h>

#include <pthread.h>

#include <cstdint>
#include <string>

#include "ui/posted_events.h"

namespace tessaly {

// Right-button and two-button clicks never reach a control. A chord can start over one widget
// and end over another, so the buttons are followed here, for the whole program.
class TMouseChord {
 public:
  // True when ev is a mouse event the controls must not see.
  bool drop(const finalcut::FEvent* ev);

 private:
  bool rightDown_ = false;
  bool chord_ = false;
};

class TKVEApplication : public finalcut::FApplication {
 public:
  TKVEApplication(const int& argc, char* argv[]);
  ~TKVEApplication() override;
  TKVEApplication(const TKVEApplication&) = delete;
  TKVEApplication& operator=(const TKVEApplication&) = delete;

  // The running application, or nullptr when there is none (or it is not one of ours).
  static TKVEApplication* instance();

  TPostedEvents& postedEvents() { return posted_; }
  TMouseChord& mouseChord() { return chord_; }

  // Help on a context (negative: the current one). By default there is no help.
  virtual void showHelp(int context);
  // The status-line hint of a context (negative: the current one); empty by default.
  virtual std::string hint(int context) const;

  // What tellIdle sends: when its check began (CLOCK_MONOTONIC, ns), and 1 when no timer runs
  // besides the loop's own (no progress or printing under way), else 0.
  struct IdleNotice {
    std::uint64_t began = 0;
    std::uint64_t still = 0;
  };

 protected:
  // Runs the posted calls, then tellIdle(). A derived application with more to do in a turn
  // runs postedEvents() itself and calls tellIdle() once its turn's work is done.
  void processExternalUserEvent() override;
  // A test seam, off unless ZQ481_TEST_IDLE_FD names a socket (SOCK_SEQPACKET) at start: when
  // every byte the terminal had sent by the time of the check is read and handled, nothing is
  // posted, queued or held back (hasWorkWaiting), no Esc waits out the key time-out, and the
  // screen is written out, an IdleNotice goes to the socket. A harness that sees a time later
  // than its keys were written knows that the program took them in and that every byte of its
  // answer is in the terminal. At start a notice of time 0 says that the program tells.
  void tellIdle();
  // Work of a derived application that is still to come in a later turn.
  virtual bool hasWorkWaiting() const { return false; }

 private:
  bool idle();
  bool still() const;

  int idleNotices_ = -1;  // the socket of the seam, or -1
  // The thread that runs the loop, and made the application.
  pthread_t loopThread_;
  TPostedEvents posted_;
  TMouseChord chord_;
};

}  // namespace tessaly
