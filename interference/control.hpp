#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

namespace interference {

// Lets another thread watch a running ComputeCurve and stop it.
//
// The computation reports progress in batches of source steps, so even a curve
// whose single sample takes minutes (a grating of a billion sources) moves its
// bar and answers a cancel request within about a millisecond.
//
//   TComputeControl control;                 // shared with the computing thread
//   control.Progress()     -> 0.0 .. 1.0     // share of all source steps done
//   control.SamplesDone()  -> 0 .. 640
//   control.Cancel();                        // ComputeCurve then throws ECancelled
class TComputeControl {
 public:
  void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
  bool CancelRequested() const noexcept { return cancelled_.load(std::memory_order_relaxed); }
  int SamplesDone() const noexcept { return samplesDone_.load(std::memory_order_relaxed); }
  double Progress() const noexcept;

  // Called by the computation only.
  void Start(std::int64_t totalSteps) noexcept;
  void AddSteps(std::int64_t steps) noexcept { stepsDone_.fetch_add(steps, std::memory_order_relaxed); }
  void AddSample() noexcept { samplesDone_.fetch_add(1, std::memory_order_relaxed); }

 private:
  std::atomic<bool> cancelled_{false};
  std::atomic<int> samplesDone_{0};
  std::atomic<std::int64_t> stepsDone_{0};
  std::atomic<std::int64_t> stepsTotal_{0};
};

// Thrown by ComputeCurve when its control was cancelled; it carries no result.
class ECancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "Berechnung abgebrochen"; }
};

}  // namespace interference
