#pragma once
// Where a report goes. A print run: ready() until it answers true (asking the user between
// tries), start() with the whole report, send() until it is no longer sending (or stop()).
#include <string>

namespace tessaly {

enum class SinkState {
  sending,  // bytes still to go, or the spooler has not answered yet
  done,     // the target has taken the whole report
  failed,   // output stopped part way (a write failed, the spooler died, stop() was called)
  refused,  // the spooler turned the job down and said why (message())
};

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;

  // Opens the target unless it is open already. False when it cannot be opened now; nothing
  // is left open then, and the caller may try again.
  virtual bool ready() = 0;

  // Hands over the whole report of an open target; send() moves it on.
  virtual void start(std::string bytes) = 0;

  // Moves the report on, waiting at most waitMs for the target (-1: until something happens;
  // 0: never waits). Once it is no longer sending, the target is closed.
  virtual SinkState send(int waitMs) = 0;

  // Gives the job up at once; a spooler is stopped. The state is failed afterwards.
  virtual void stop() = 0;

  // What the spooler said: its one-line reason for a refusal, or its answer to a job it took
  // (the request id). Empty when it said nothing.
  virtual std::string message() const = 0;
};

}  // namespace tessaly
