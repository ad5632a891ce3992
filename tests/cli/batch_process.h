#pragma once
// The program run as a child with its output captured, for tests of the command line. Every
// wait has a deadline; none sleeps.
#include <string>
#include <sys/types.h>
#include <vector>

class BatchProcess {
 public:
  BatchProcess() = default;
  ~BatchProcess();
  BatchProcess(const BatchProcess&) = delete;
  BatchProcess& operator=(const BatchProcess&) = delete;

  // With pipeInput set before start, standard input is a pipe fed by send; else /dev/null. A
  // program named without a '/' is looked up on PATH.
  bool start(const std::string& program, const std::vector<std::string>& args);
  bool send(const std::string& text);
  void closeInput();
  // Collects output until standard error holds text; false at the deadline or the child's end.
  bool waitForError(const std::string& text, int timeoutMs);
  void signal(int sig);
  // Collects everything and reaps the child; false (child killed) at the deadline.
  bool finish(int timeoutMs);

  bool pipeInput = false;
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;

 private:
  bool pump(int timeoutMs);  // one poll round; false once both pipes are at end of file
  void reap();

  pid_t pid_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  int inFd_ = -1;
};

struct BatchResult {
  int status;
  std::string out;
  std::string err;
};

BatchResult runProgram(const std::string& program, const std::vector<std::string>& args,
                       int timeoutMs = 30000);
