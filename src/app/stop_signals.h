#pragma once
// Requests from outside to end the program: kill, the terminal hanging up, an interrupt or quit
// sent to its process group. The handlers only note the signal; the event loop then ends the
// program the way Exit does, so that the terminal is given back as it was found.
namespace tessaly {

// Handlers for SIGTERM, SIGINT, SIGHUP and SIGQUIT; SIGXFSZ ignored, so that a file written past
// the size limit fails with EFBIG and says so. The toolkit puts its own handlers in place when
// it sets up the terminal: call this again after that. A stop signal ignored when the program
// started (nohup, a background job) stays ignored.
void catchStopSignals();

// The first stop signal caught, 0 while none.
int stopSignal();

// How the program exits after a stop by sig: 128 + sig, as a shell reports a killed program
// (143 TERM, 130 INT, 129 HUP, 131 QUIT).
int stopExitStatus(int sig);

}  // namespace tessaly
