#pragma once

// A command that runs for a while (a grating of millions of sources takes
// minutes) shows on a terminal that it is alive: after a delay, one line on
// standard error with the share done, rewritten in place and erased at the end.
//
//   ProgressLine line(std::cerr, true, 1s);
//   line.follow(&control, "Kurve");   // after a second: "\rKurve: 42 %" ...
//   // destroyed: the line is erased, nothing is left of it

#include <chrono>
#include <condition_variable>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>

#include "exact/control.hpp"

namespace cli {

class ProgressLine {
 public:
  // Nothing at all happens unless `terminal` is set.
  ProgressLine(std::ostream& err, bool terminal, std::chrono::milliseconds delay);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // From now on the line shows `control`'s progress, named `what`; the
  // control must outlive the next call of follow() or the destructor.
  void follow(const exact::ComputeControl* control, std::string what);

 private:
  void show();

  std::ostream& err_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false;
  bool shown_ = false;
  const exact::ComputeControl* control_ = nullptr;
  std::string what_;
  std::thread thread_;
};

}  // namespace cli
