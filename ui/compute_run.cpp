#include "ui/compute_run.hpp"

#include <utility>

namespace ui {

ComputeRun::ComputeRun(const interference::TWaveInput& input)
    : thread_([this, input] {
        std::optional<interference::TInterferenceCurve> curve;
        std::exception_ptr error;
        try {
          curve = interference::ComputeCurve(input, &control_);
        } catch (...) {
          error = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        curve_ = std::move(curve);
        error_ = error;
        finished_ = true;
        ended_.notify_all();
      }) {}

ComputeRun::~ComputeRun() {
  control_.Cancel();
  thread_.join();
}

bool ComputeRun::waitFor(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return ended_.wait_for(lock, timeout, [this] { return finished_; });
}

bool ComputeRun::finished() {
  const std::lock_guard lock(mutex_);
  return finished_;
}

interference::TInterferenceCurve ComputeRun::result() {
  const std::lock_guard lock(mutex_);
  if (error_) std::rethrow_exception(error_);
  return *curve_;
}

}  // namespace ui
