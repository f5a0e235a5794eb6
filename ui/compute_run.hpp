#pragma once

// The work of one compute-and-draw command: reading the five input texts and
// computing the curve, done on the computing thread (ui/compute_thread.hpp)
// while the window keeps answering, watched and stopped from the window.
//
//   auto run = std::make_shared<ComputeRun>(1, texts, U',');
//   computeThread.submit(run);        // execute() runs there
//   run->waitFor(200ms) -> true once it has ended, either way
//   run->progress()     -> 0.0 .. 1.0
//   run->cancel();                     // ends it within a few ms
//   run->result()       -> the curve; rethrows what reading or ComputeCurve
//                          threw (interference::ECancelled after cancel())
//   run->input()        -> the numbers read, once result() has not thrown
//
// Nothing thrown by the work escapes execute(): the exception is kept and
// handed over by result() on the thread that asks.

#include <QString>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>

#include "interference/interference.hpp"

namespace ui {

class ComputeRun {
 public:
  // The texts as the fields hold them; they are read into numbers on the
  // computing thread, so even a field of a million characters costs the
  // window nothing.
  ComputeRun(std::uint64_t number, std::array<QString, 5> texts, char32_t separator);
  ComputeRun(const ComputeRun&) = delete;
  ComputeRun& operator=(const ComputeRun&) = delete;

  // Tells runs apart in the signal that one has ended.
  std::uint64_t number() const { return number_; }

  // The work itself; called once, on the computing thread.
  void execute();

  // True when the work has ended within `timeout`; false if still running.
  bool waitFor(std::chrono::milliseconds timeout);
  bool finished();
  double progress() const { return control_.Progress(); }
  void cancel() { control_.Cancel(); }

  // Only once finished() is true.
  interference::TInterferenceCurve result();
  const interference::TWaveInput& input() const { return input_; }

 private:
  const std::uint64_t number_;
  const std::array<QString, 5> texts_;
  const char32_t separator_;
  interference::TComputeControl control_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool finished_ = false;
  interference::TWaveInput input_{};
  std::optional<interference::TInterferenceCurve> curve_;
  std::exception_ptr error_;
};

}  // namespace ui
