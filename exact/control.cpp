#include "exact/control.hpp"

namespace exact {

double ComputeControl::progress() const noexcept {
  const std::int64_t total = stepsTotal_.load(std::memory_order_relaxed);
  if (total <= 0) return 0;
  const std::int64_t done = stepsDone_.load(std::memory_order_relaxed);
  return done >= total ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
}

void ComputeControl::start(std::int64_t totalSteps) noexcept {
  samplesDone_.store(0, std::memory_order_relaxed);
  stepsDone_.store(0, std::memory_order_relaxed);
  stepsTotal_.store(totalSteps, std::memory_order_relaxed);
}

}  // namespace exact
