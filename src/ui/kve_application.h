#pragma once
// The base of the program's application object. It owns what every window shares: the queue of
// posted calls, which it drains once per loop turn (a call queued by another thread wakes the
// loop from its wait for input), and the state of the mouse buttons; and it answers the windows'
// requests for help and hints.
#include <final/final.h>

#include <pthread.h>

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

 protected:
  // Runs the posted calls; a derived application calls this first in its own override.
  void processExternalUserEvent() override;

 private:
  // The thread that runs the loop, and made the application.
  pthread_t loopThread_;
  TPostedEvents posted_;
  TMouseChord chord_;
};

}  // namespace tessaly
