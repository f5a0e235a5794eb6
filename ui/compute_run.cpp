/*
 * Reads the texts and computes the curve in execute(), then publishes the outcome under mutex_ for
 * waitFor(), finished() and result() on another thread.
 */
#include "ui/compute_run.hpp"

#include <utility>

#include "curvetext/inputs.hpp"

namespace ui {

ComputeRun::ComputeRun(std::uint64_t number, std::array<QString, 5> texts, char32_t separator)
    : number_(number), texts_(std::move(texts)), separator_(separator) {}

void ComputeRun::execute() {
  // The work fills locals, so the mutex is not held while computing and finished() can answer at
  // once.
  interference::TWaveInput input{};
  std::optional<interference::TInterferenceCurve> curve;
  std::exception_ptr error;
  try {
    input = curvetext::parseWaveInput({texts_[0].toStdString(), texts_[1].toStdString(), texts_[2].toStdString(),
                                        texts_[3].toStdString(), texts_[4].toStdString()},
                                       separator_);
    curve = interference::ComputeCurve(input, &control_);
  } catch (...) {
    error = std::current_exception();
  }
  // Outcome and flag change under one lock: whoever sees finished_ true also finds either the
  // error or the curve in place.
  const std::lock_guard lock(mutex_);
  input_ = input;
  curve_ = std::move(curve);
  error_ = error;
  finished_ = true;
  ended_.notify_all();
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
  // Before the end both error_ and curve_ are empty, and dereferencing an empty optional is
  // undefined.
  return *curve_;
}

}  // namespace ui
