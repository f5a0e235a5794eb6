#pragma once

// Internal to interference/ (its tests and benchmarks see it too): runs the
// independent samples of one curve, on the calling thread for small work and
// on all cores for large work (exact::parallelFor), with the outcome the
// serial order defines: the exception of the lowest failing sample wins,
// whatever finished first, so a parallel run reports exactly what a serial
// one would.

#include <cstdint>
#include <functional>

#include "exact/control.hpp"
#include "exact/parallel_for.hpp"
#include "interference/interference.hpp"

namespace interference::detail {

// Counts source steps in batches and stops a sample early when its result can
// no longer matter: the user cancelled, or a sample before it already failed.
class StepTicker {
 public:
  StepTicker(exact::ComputeControl& control, const exact::ParallelItem& item) : control_(control), item_(item) {}

  void steps(int count) {
    pending_ += count;
    if (pending_ >= kBatch) flush();
  }
  // Reports the steps counted so far; throws ECancelled or an internal
  // abandon signal when the sample should stop.
  void flush();

  // About a millisecond of work: frequent enough for a prompt cancel, rare
  // enough that the shared counters cost nothing measurable.
  static constexpr int kBatch = 4096;

 private:
  exact::ComputeControl& control_;
  const exact::ParallelItem& item_;
  int pending_ = 0;
};

using SampleFunction = std::function<void(int sample, StepTicker& ticker)>;

// Below this many source steps in all, a curve is computed on the calling
// thread: waking the pool's threads and handing out samples costs more than
// it saves.
inline constexpr std::int64_t kParallelMinSteps = 40'000;

// Calls sample(i, ticker) once for each i in [0, count), in any order and on
// up to `threads` threads (the calling thread among them; 0: every one the
// pool has). Rethrows the exception of the lowest failing i; throws
// ECancelled when the control was cancelled. Every sample computes under the
// computation's environment (exact::fpu::ScopedEnvironment).
void runSamples(int count, std::int64_t stepsPerSample, unsigned threads, exact::ComputeControl& control,
                const SampleFunction& sample);

// runSamples for samples taken in groups of groupSize consecutive ones (the
// last group may be shorter): group(first, count, ticker) computes samples
// first .. first + count - 1, and must throw the exception of the lowest
// failing one among them; the outcome is that of runSamples.
using GroupFunction = std::function<void(int first, int count, StepTicker& ticker)>;
void runSampleGroups(int count, int groupSize, std::int64_t stepsPerSample, unsigned threads,
                     exact::ComputeControl& control, const GroupFunction& group);

// The thread count used for a curve of this many source steps.
unsigned threadsFor(std::int64_t totalSteps);

// ComputeCurve with the thread count fixed by the caller (0: as ComputeCurve
// chooses), for the tests and benchmarks that compare serial and parallel runs.
TInterferenceCurve computeCurveOnThreads(const TWaveInput& input, exact::ComputeControl* control, unsigned threads);

// Fills GraphHeight, GraphWidth, Scale and Height of a curve whose amplitudes
// are known, as ComputeCurve does (the field's approximate curve shares it).
// Needs the computation's environment (exact::fpu::ScopedEnvironment).
void scaleCurve(TInterferenceCurve& curve, double dx);

}  // namespace interference::detail
