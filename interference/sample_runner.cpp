#include "interference/internal/sample_runner.hpp"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "exact/fpu.hpp"

namespace interference::detail {

namespace {

// Thrown inside a sample that a lower sample's failure has made pointless.
struct Abandoned {};

// The first failure in sample order, shared by the workers.
class FailureRecord {
 public:
  explicit FailureRecord(int count) : first_(count) {}

  void record(int sample, std::exception_ptr error) {
    const std::lock_guard lock(mutex_);
    if (sample < first_.load(std::memory_order_relaxed)) {
      error_ = std::move(error);
      first_.store(sample, std::memory_order_relaxed);
    }
  }
  const std::atomic<int>& first() const { return first_; }
  std::exception_ptr error() const { return error_; }

 private:
  std::mutex mutex_;
  std::atomic<int> first_;
  std::exception_ptr error_;
};

void work(int count, std::atomic<int>& next, FailureRecord& failures, exact::ComputeControl& control,
          const SampleFunction& sample) {
  for (;;) {
    // Samples are handed out in increasing order, so once sample f failed every
    // sample below f is already taken and none above it needs to run.
    const int i = next.fetch_add(1, std::memory_order_relaxed);
    if (i >= count || i > failures.first().load(std::memory_order_relaxed)) return;
    StepTicker ticker(control, failures.first(), i);
    try {
      sample(i, ticker);
      ticker.flush();
      control.addSample();
    } catch (const exact::ECancelled&) {
      return;
    } catch (const Abandoned&) {
      return;
    } catch (...) {
      failures.record(i, std::current_exception());
      return;
    }
  }
}

}  // namespace

void StepTicker::flush() {
  control_.addSteps(pending_);
  pending_ = 0;
  if (control_.cancelRequested()) throw exact::ECancelled();
  if (firstFailure_.load(std::memory_order_relaxed) < sample_) throw Abandoned();
}

unsigned threadsFor(std::int64_t totalSteps) {
  if (totalSteps < kParallelMinSteps) return 1;
  return std::max(1u, std::thread::hardware_concurrency());
}

void runSamples(int count, std::int64_t stepsPerSample, unsigned threads, exact::ComputeControl& control,
                const SampleFunction& sample) {
  control.start(stepsPerSample * count);
  std::atomic<int> next{0};
  FailureRecord failures(count);
  {
    std::vector<std::jthread> helpers;
    const unsigned workers = std::clamp<unsigned>(threads, 1, static_cast<unsigned>(std::max(count, 1)));
    helpers.reserve(workers - 1);
    for (unsigned t = 1; t < workers; ++t) {
      helpers.emplace_back([&] {
        const exact::fpu::ScopedEnvironment environment;
        work(count, next, failures, control, sample);
      });
    }
    work(count, next, failures, control, sample);
  }
  if (control.cancelRequested()) throw exact::ECancelled();
  if (failures.error()) std::rethrow_exception(failures.error());
}

}  // namespace interference::detail
