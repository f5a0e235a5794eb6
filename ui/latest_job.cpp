#include "ui/latest_job.hpp"

#include <utility>

namespace ui {

LatestJob::LatestJob() : thread_([this] { loop(); }) {}

LatestJob::~LatestJob() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.reset();
    if (running_) running_->Cancel();
  }
  wake_.notify_all();
  thread_.join();
}

void LatestJob::start(Job job) {
  {
    const std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
    if (running_) running_->Cancel();
  }
  wake_.notify_all();
}

void LatestJob::cancel() {
  const std::lock_guard lock(mutex_);
  waiting_.reset();
  if (running_) running_->Cancel();
}

bool LatestJob::busy() const {
  const std::lock_guard lock(mutex_);
  return waiting_.has_value() || running_ != nullptr;
}

double LatestJob::progress() const {
  const std::lock_guard lock(mutex_);
  return running_ ? running_->Progress() : 0.0;
}

void LatestJob::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
    if (stopping_) return;
    Job job = std::move(*waiting_);
    waiting_.reset();
    running_ = std::make_shared<interference::TComputeControl>();
    const auto control = running_;
    lock.unlock();
    // A job reports its own failures; whatever escapes (a cancel) ends it quietly.
    try {
      job(*control);
    } catch (...) {
    }
    lock.lock();
    running_.reset();
  }
}

}  // namespace ui
