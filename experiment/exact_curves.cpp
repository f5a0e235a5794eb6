#include "experiment/internal/exact_curves.hpp"

#include <algorithm>
#include <chrono>

namespace experiment {

namespace {

// How often a waiting thread looks at its own cancel: its control tells
// nobody when it is cancelled.
constexpr std::chrono::milliseconds kCancelPoll{1};

}  // namespace

interference::TInterferenceCurve ExactCurves::curve(const interference::TWaveInput& input,
                                                   exact::ComputeControl& control) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (known_ && known_->input == input) return known_->curve;
    const auto same = [&input](const Computing& entry) { return entry.input == input; };
    if (std::none_of(computing_.begin(), computing_.end(), same)) break;
    done_.wait_for(lock, kCancelPoll);
    if (control.cancelRequested()) throw exact::ECancelled();
  }
  const quint64 ticket = ++tickets_;
  computing_.push_back({ticket, input});
  ++computations_;
  lock.unlock();
  const auto finish = [this, ticket] {
    std::erase_if(computing_, [ticket](const Computing& entry) { return entry.ticket == ticket; });
    done_.notify_all();
  };
  interference::TInterferenceCurve result;
  try {
    result = interference::ComputeCurve(input, &control);
  } catch (...) {
    lock.lock();
    finish();
    throw;
  }
  lock.lock();
  known_ = Known{input, result};
  finish();
  return result;
}

quint64 ExactCurves::computations() const {
  const std::lock_guard lock(mutex_);
  return computations_;
}

}  // namespace experiment
