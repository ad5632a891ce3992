#pragma once
// Keeps a flag set for its own lifetime, e.g. "a form is open" while a command's window runs.

namespace tessaly {

class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag) : flag_{flag} { flag_ = true; }
  ~RaisedFlag() { flag_ = false; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace tessaly
