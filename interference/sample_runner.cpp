#include "interference/internal/sample_runner.hpp"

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

void runSamples(int count, std::int64_t stepsPerSample, unsigned threads, exact::ComputeControl& control,
                const SampleFunction& sample) {
  control.start(stepsPerSample * count);
  exact::parallelFor(
      count, control,
      [&](const exact::ParallelItem& item) {
        StepTicker ticker(control, item);
        sample(item.index(), ticker);
        ticker.flush();
        control.addSample();
      },
      threads);
}

}  // namespace interference::detail
