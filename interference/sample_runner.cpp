#include "interference/internal/sample_runner.hpp"

#include <algorithm>

#include "exact/parallel_for.hpp"

namespace interference::detail {

namespace {

// Thrown inside a sample that a lower sample's failure has made pointless;
// the loop discards it with the sample.
struct Abandoned {};

}  // namespace

void StepTicker::flush() {
  control_.addSteps(pending_);
  pending_ = 0;
  if (control_.cancelRequested()) throw exact::ECancelled();
  if (item_.superseded()) throw Abandoned();
}

unsigned threadsFor(std::int64_t totalSteps) {
  if (totalSteps < kParallelMinSteps) return 1;
  return exact::parallelThreads();
}

void runSampleGroups(int count, int groupSize, std::int64_t stepsPerSample, unsigned threads,
                     exact::ComputeControl& control, const GroupFunction& group) {
  control.start(stepsPerSample * count);
  exact::parallelFor(
      (count + groupSize - 1) / groupSize, control,
      [&](const exact::ParallelItem& item) {
        StepTicker ticker(control, item);
        const int first = item.index() * groupSize;
        const int samples = std::min(groupSize, count - first);
        group(first, samples, ticker);
        ticker.flush();
        for (int i = 0; i < samples; ++i) control.addSample();
      },
      threads);
}

void runSamples(int count, std::int64_t stepsPerSample, unsigned threads, exact::ComputeControl& control,
                const SampleFunction& sample) {
  runSampleGroups(count, 1, stepsPerSample, threads, control,
                  [&](int first, int, StepTicker& ticker) { sample(first, ticker); });
}

}  // namespace interference::detail
