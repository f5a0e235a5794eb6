#pragma once

// One ComputeCurve call on a thread of its own, so the window can keep
// answering while a large curve is computed, show its progress and stop it.
//
//   ComputeRun run(input);                   // the thread starts at once
//   run.waitFor(200ms)  -> true once the computation has ended, either way
//   run.progress()      -> 0.0 .. 1.0
//   run.cancel();                            // ends it within a few ms
//   run.result()        -> the curve; rethrows what ComputeCurve threw
//                          (interference::ECancelled after cancel())
//   ~ComputeRun()       -> cancels and joins: never blocks for long
//
// Nothing thrown in the thread escapes it: the exception is kept and handed
// over by result() on the thread that asks.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "interference/interference.hpp"

namespace ui {

class ComputeRun {
 public:
  explicit ComputeRun(const interference::TWaveInput& input);
  ~ComputeRun();
  ComputeRun(const ComputeRun&) = delete;
  ComputeRun& operator=(const ComputeRun&) = delete;

  // True when the computation has ended within `timeout`; false if still running.
  bool waitFor(std::chrono::milliseconds timeout);
  bool finished();
  double progress() const { return control_.Progress(); }
  void cancel() { control_.Cancel(); }

  // Only once finished() is true.
  interference::TInterferenceCurve result();

 private:
  interference::TComputeControl control_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool finished_ = false;
  std::optional<interference::TInterferenceCurve> curve_;
  std::exception_ptr error_;
  // Last, so that everything the thread touches exists before it starts.
  std::thread thread_;
};

}  // namespace ui
