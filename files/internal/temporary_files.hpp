#pragma once

// Temporary files that must not outlive the process when it is stopped by
// Ctrl+C, SIGTERM or a closed terminal (SIGHUP): while one is registered, those
// signals first remove it and then do what they did before (the handler the
// program had, or ending the process).

namespace files::internal {

// A registration for the file `name` inside the directory open as
// `directory`, removed again by the destructor. The descriptor and the name
// must stay valid meanwhile. Registrations beyond a few dozen at once are
// not made: those files are only removed on the ordinary ways out.
class RemovedOnSignal {
 public:
  RemovedOnSignal(int directory, const char* name);
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

 private:
  int slot_;
};

}  // namespace files::internal
